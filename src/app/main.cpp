// The entry of orthoplot: opens the application, creates the control panel (which sets up the
// view window) and runs the event loop.
#include <cstdio>
#include <exception>

#include "panel/Program.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    try {
        TApplication application(argc, argv);
        const auto program = StartProgram(application);
        application.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orthoplot: %s\n", error.what());
        return 1;
    }
}
