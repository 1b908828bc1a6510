// Running orthoplot-render as a user does, in a child process without a display.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string err;
    std::string out;
};

// Runs the tool with the given arguments and NAME=VALUE settings added to its environment,
// collecting its exit status and both streams.
ToolRun RunTool(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
