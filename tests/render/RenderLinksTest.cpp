// orthoplot-render is the drawing without a window: its program holds no function of the object
// model (the application, forms, the control panel, the view window), read from its own symbols.
#include <gtest/gtest.h>

#include <string>

#include "ToolRun.h"

TEST(RenderProgram, LinksNoObjectModel)
{
    const std::string program = ReadFile(ORTHOPLOT_RENDER);
    ASSERT_FALSE(program.empty()) << ORTHOPLOT_RENDER;
    // The names as the compiler writes them into the program's symbols; the drawing's own are there.
    ASSERT_NE(program.find("11TPanelTexts"), std::string::npos) << "the program has no symbols to read";
    for (const char* name : {"12TApplication", "5TForm", "14TControl_Panel", "7TDraw3D", "8TControl", "7TButton"})
        EXPECT_EQ(program.find(name), std::string::npos) << name;
}
