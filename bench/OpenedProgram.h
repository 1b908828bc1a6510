// The program opened as its main opens it (the application object, the floating-point
// environment, both forms), timed: what a bench of one Start does first. A Start's error is
// printed instead of shown in a box.
#pragma once

#include <cstdio>
#include <string>

#include "Measure.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "platform/Application.h"

struct OpenedProgram {
    OpenedProgram(int& argc, char** argv) : Application(argc, argv)
    {
        InitFloatEnvironment();
        Application.Initialize();
        Application.CreateForm(Control_Panel);
        OpeningMs = bench::MillisecondsSince(Opening);
        Application.OnException = [](const std::string& message) {
            std::printf("  a Start reported: %s\n", message.c_str());
        };
    }

    // Taken before the application object is made: the first member.
    const bench::Clock::time_point Opening = bench::Clock::now();
    TApplication Application;
    // How long opening the application object and creating both forms took.
    double OpeningMs = 0;
};
