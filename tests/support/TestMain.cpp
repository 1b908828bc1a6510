#include <gtest/gtest.h>

#include <cstdlib>

#include "Application.h"
#include "FloatEnvironment.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    application.Initialize();
    InitFloatEnvironment();
    const int result = RUN_ALL_TESTS();
    application.DestroyForms();
    return result;
}
