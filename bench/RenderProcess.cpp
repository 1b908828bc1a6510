// orthoplot-render as a whole process: from fork and exec to its end, the default panel's picture
// written to a PNG file.
#include "Processes.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Measure.h"

namespace bench {

void RenderProcess(const std::string& renderPath)
{
    std::printf("3. orthoplot-render as a whole process, default panel, picture to a PNG\n");
    if (renderPath.empty() || access(renderPath.c_str(), X_OK) != 0) {
        std::printf("  skipped: no orthoplot-render at '%s'\n", renderPath.c_str());
        return;
    }
    char folder[] = "/tmp/orthoplot-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::printf("  skipped: no temporary folder\n");
        return;
    }
    const std::string output = std::string(folder) + "/picture.png";

    constexpr int runs = 20;
    std::vector<double> ms;
    std::string failure;
    for (int i = 0; i < runs && failure.empty(); ++i) {
        std::remove(output.c_str());
        const auto t0 = Clock::now();
        const pid_t pid = Spawn(renderPath, {renderPath, output}, {}, /*quiet*/ true);
        if (pid < 0) {
            failure = "could not start it";
            break;
        }
        const auto status = WaitExit(pid, 10'000);
        const double elapsed = MillisecondsSince(t0);
        if (!status) {
            Stop(pid, 500);
            failure = "a run took more than 10 s";
        } else if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
            failure = "a run ended with " + DescribeStatus(*status);
        } else {
            ms.push_back(elapsed);
        }
    }
    struct stat info {};
    const long long bytes = stat(output.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
    std::remove(output.c_str());
    rmdir(folder);

    if (!failure.empty())
        std::printf("  failed: %s\n", failure.c_str());
    if (!ms.empty()) {
        PrintTimingsListed("fork/exec to exit, wall time", ms);
        std::printf("      PNG written: %lld bytes\n", bytes);
    }

    // The same process stopping before it opens the application object: loading and linking.
    std::vector<double> loading;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        const pid_t pid = Spawn(renderPath, {renderPath, "--version"}, {}, /*quiet*/ true);
        if (pid < 0)
            break;
        const auto status = WaitExit(pid, 10'000);
        const double elapsed = MillisecondsSince(t0);
        if (!status) {
            Stop(pid, 500);
            break;
        }
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            loading.push_back(elapsed);
    }
    if (!loading.empty())
        PrintTimings("  of which loading (orthoplot-render --version)", loading);
}

} // namespace bench
