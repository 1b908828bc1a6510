// Running orthoplot-render as a user does, in a child process without a display.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string err;
    std::string out;
    // What a run within limits took: the most memory the tool held at once, and the processor
    // time, its own and the system's for it.
    long peakKilobytes = 0;
    double cpuSeconds = 0;
};

// What the tool may take (0: no limit), and the user it runs as (-1: the test's own).
struct ToolLimits {
    unsigned long addressSpace = 0; // bytes
    unsigned long cpuSeconds = 0;
    int user = -1;
};

// Runs the tool with the given arguments and NAME=VALUE settings added to its environment,
// collecting its exit status and both streams.
ToolRun RunTool(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
// The same with the tool's standard output on the given descriptor (a pipe, a device, a terminal),
// which is the caller's to read: `out` stays empty.
ToolRun RunToolWithOutput(int output, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});

// The same within the limits, measured.
ToolRun RunToolWithin(const ToolLimits& limits, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {});

std::string ReadFile(const std::filesystem::path& path);
// What a usage error writes to standard error: one line that names what is wrong.
inline std::string UsageLine(const std::string& message)
{
    return "orthoplot-render: " + message + "; see 'orthoplot-render --help'\n";
}
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
