// The entry of orthoplot: opens the application, creates the control panel (which sets up the
// view window) and runs the event loop.
#include <cstdio>
#include <exception>

#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    try {
        TApplication application(argc, argv);
        InitFloatEnvironment();
        application.Initialize();
        application.CreateForm(Control_Panel);
        application.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orthoplot: %s\n", error.what());
        return 1;
    }
}
