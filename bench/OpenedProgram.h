// The program opened as its main opens it (the application object, the floating-point
// environment, both forms), timed: what a bench of one Start does first. A Start's error is
// printed instead of shown in a box.
#pragma once

#include <cstdio>
#include <string>

#include "Measure.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "panel/Program.h"
#include "platform/Application.h"

struct OpenedProgram {
    OpenedProgram(int& argc, char** argv) : App(argc, argv)
    {
        // The panel's handlers reach the application through the program's reference.
        Application = &App;
        InitFloatEnvironment();
        App.Initialize();
        App.CreateForm(Control_Panel);
        OpeningMs = bench::MillisecondsSince(Opening);
        App.OnException = [](const std::string& message) { std::printf("  a Start reported: %s\n", message.c_str()); };
    }

    // Taken before the application object is made: the first member.
    const bench::Clock::time_point Opening = bench::Clock::now();
    TApplication App;
    // How long opening the application object and creating both forms took.
    double OpeningMs = 0;
};
