#include <gtest/gtest.h>

#include <cstdlib>

#include "Application.h"
#include "FloatEnvironment.h"
#include "TestSupport.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const char* headless = std::getenv("ORTHOPLOT_TEST_HEADLESS");
    TApplication application(argc, argv, headless && *headless == '1');
    application.Initialize();
    InitFloatEnvironment();
    FailOnShownError();
    const int result = RUN_ALL_TESTS();
    application.DestroyForms();
    return result;
}
