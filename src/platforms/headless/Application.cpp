// The application without a window system: nothing to open, no events, and the error display on
// the error stream.
#include <cstdio>
#include <cstdlib>

#include "platforms/headless/HeadlessPlatform.h"

namespace Platform {

void Open(TApplication&, int&, char**) {}
void Close() {}
// Without events the loop would never end; it returns at once.
int Run() { return 0; }
void ProcessMessages() {}
void Terminate() {}
void Halt(int exitCode) { std::exit(exitCode); }
void ShowError(const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}
// Nobody is there to hear a text.
void Announce(const std::string&) {}

} // namespace Platform
