#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"
#include "numbers/Extended.h"
#include "panel/Program.h"
#include "platform/Application.h"

// Every test program opens the application object of the platform it is linked with (the desktop
// one on the toolkit's offscreen platform unless another is asked for).
int main(int argc, char** argv)
{
#ifndef _WIN32
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    Application = &application;
    application.Initialize();
    InitFloatEnvironment();
    FailOnShownError();
    const int result = RUN_ALL_TESTS();
    application.DestroyForms();
    return result;
}
