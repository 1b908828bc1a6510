// The programs the end-to-end test starts: the X server, orthoplot, orthoplot-render and xdotool.
// Every child is noted when it starts, dies with the test (also when the test is killed) and is
// ended on every way out of the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A failed step of the test; the message says what was expected and what was seen.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Changes to the test's own environment for one child: names to remove, then NAME=VALUE to set.
struct ChildEnvironment {
    std::vector<std::string> unset;
    std::vector<std::string> set;
};

struct SpawnOptions {
    ChildEnvironment environment;
    int keepDescriptor = -1; // a descriptor the child inherits (all others opened here do not)
    std::string outputFile;  // stdout and stderr go here when not empty
};

// The full path of an executable found on PATH, or nothing.
std::optional<std::string> FindOnPath(const std::string& name);

// Starts argv[0] (a path) with the given arguments; throws Failure if it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Waits up to `limit` for the child to end; gives its wait status, or nothing if it still runs.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit);

// Whether the child has not ended yet; once it has, its status is kept for ExitStatusOf.
bool StillRunning(pid_t pid);
std::optional<int> ExitStatusOf(pid_t pid);

// "exit code N" or "killed by signal N".
std::string DescribeStatus(int status);

// Ends one child: SIGTERM, then SIGKILL after two seconds; reaps it.
void Stop(pid_t pid);
// Ends every child still running, the most recent first.
void StopAll();
// Makes SIGINT, SIGTERM and SIGHUP end every child before the test ends.
void StopChildrenOnSignals();
