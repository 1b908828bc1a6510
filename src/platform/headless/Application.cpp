// The application object where nothing is shown: there are no events to wait for or process, and
// an error goes to the program's error stream unless the program takes it.
#include "Application.h"

#include <cstdio>
#include <cstdlib>

struct TApplicationPeer {};

TApplication::TApplication(int&, char** argv) : FPeer(std::make_unique<TApplicationPeer>())
{
    FTitle = TitleFromPath(argv && argv[0] ? argv[0] : "");
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

// Without events the loop would never end; it returns at once.
int TApplication::Run() { return 0; }

void TApplication::ProcessMessages() {}

void TApplication::Terminate() { FTerminated = true; }

void TApplication::Halt(int exitCode)
{
    std::fflush(nullptr);
    std::exit(exitCode);
}

void TApplication::ShowError(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), message.c_str());
}
