// The test's own X server (Xvfb) and the files and tools that the tests beside it share.
#pragma once

#include <sys/types.h>

#include <string>

#include "Processes.h"

// A folder of the test's own files, removed at the end.
struct TempFolder {
    std::string path;
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// The full path of a tool on PATH; throws Failure naming its Debian package if there is none.
std::string Tool(const std::string& name, const std::string& package);

// The last 2,000 characters of a file, for a failure message.
std::string ReadFileTail(const std::string& path);

struct XServer {
    pid_t pid = 0;
    std::string display;
};

// Starts Xvfb on the first free display number from `first` on (test programs that may run at
// the same time use ranges of their own) and waits until it accepts connections, without
// connecting to it. Its output goes to a log in the given folder.
XServer StartXServer(const std::string& xvfb, const std::string& folder, int first);
