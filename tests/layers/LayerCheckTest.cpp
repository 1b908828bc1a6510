// The layer check: the program's own sources keep the rules that the build records, and a tree
// that breaks them is told each broken rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LayerRules.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a wrong path shows up as missing rules, not
// as an error here.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A source tree of its own in a temporary folder.
class LayerTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's tree;
        // what an earlier process with the same id left is removed first.
        Root = fs::temp_directory_path() / ("orthoplot-layers-" + std::to_string(::getpid()));
        fs::remove_all(Root);
    }
    void TearDown() override { fs::remove_all(Root); }
    // The folders come first because a stream creates none. The stream is a temporary, closed at
    // the end of its statement, so the text is written out before the check reads it.
    void Write(const std::string& file, const std::string& text)
    {
        fs::create_directories((Root / file).parent_path());
        std::ofstream(Root / file) << text;
    }
    fs::path Root;
};

} // namespace

TEST(Layers, TheProgramKeepsItsLayers)
{
    const std::string rules = ReadText(ORTHOPLOT_LAYER_RULES);
    // A layer without an order line has the order of its files unchecked, so the comparison below
    // could pass for want of rules.
    ASSERT_NE(rules.find("order platform "), std::string::npos) << "no rules in " << ORTHOPLOT_LAYER_RULES;
    EXPECT_EQ(Lines(CheckLayers(fs::path(ORTHOPLOT_SOURCE_DIR) / "src", rules)), "");
}

// By the build's own rules, only the programs that show windows see the object model: the drawing
// and every layer below the panel program, and orthoplot-render, are told when they include it.
TEST_F(LayerTree, OnlyTheWindowedProgramSeesTheObjectModel)
{
    const std::string rules = ReadText(ORTHOPLOT_LAYER_RULES);
    const char* const below[] = {"view", "drawing", "files", "lessons", "inspector", "render"};
    std::string expected;
    for (const char* layer : below) {
        Write(std::string(layer) + "/UsesForms.cpp", "#include \"platform/Forms.h\"\n");
        expected += std::string("src/") + layer + "/UsesForms.cpp:1: includes platform/Forms.h, but the layer " +
            layer + " does not see platform\n";
    }
    // No line is expected for this include; without it, rules that refused the header to every
    // layer would pass too.
    Write("panel/UsesForms.cpp", "#include \"platform/Forms.h\"\n");
    std::vector<std::string> told = CheckLayers(Root, rules);
    // The check goes through the files by sorted path while the expected lines follow the array,
    // so both are sorted before they are compared.
    std::sort(told.begin(), told.end());
    std::vector<std::string> lines;
    std::istringstream want(expected);
    for (std::string line; std::getline(want, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(Lines(told), Lines(lines));
}

// Only the text of include lines counts, so model/Large.h need not exist. Middle (place 1)
// including Large (place 2) breaks the order, and since Large includes Middle it closes a circle
// as well, told from Large because the graph is walked by name.
TEST_F(LayerTree, EachBrokenRuleIsTold)
{
    const std::string rules = "layer base sees base\n"
                              "layer model sees base model\n"
                              "layer top sees base model top\n"
                              "order model Small Middle Large\n";
    Write("base/Base.h", "#pragma once\n");
    Write("model/Small.h", "#pragma once\n#include \"base/Base.h\"\n");
    Write("model/Middle.cpp", "#include \"model/Small.h\"\n#include \"model/Large.h\"\n");
    Write("model/Large.cpp", "#include \"model/Middle.h\"\n#include <QWidget>\n");
    Write("top/Top.cpp", "#include \"model/Large.h\"\n#include <vector>\n");
    Write("base/Wrong.cpp", "#include \"top/Top.h\"\n");
    Write("stray/Stray.cpp", "\n");
    EXPECT_EQ(Lines(CheckLayers(Root, rules)),
              "src/base/Wrong.cpp:1: includes top/Top.h, but the layer base does not see top\n"
              "src/model/Large.cpp:2: includes QWidget, a header of Qt, which only platforms/qt may include\n"
              "src/model/Middle.cpp:2: includes model/Large.h, which comes after Middle in the order of model "
              "(Small -> Middle -> Large)\n"
              "src/stray/Stray.cpp: belongs to no layer\n"
              "the files of model include each other in a circle: Large -> Middle -> Large\n");
}

TEST_F(LayerTree, LayersThatSeeEachOtherAreACircle)
{
    // Neither file includes the other: the circle comes from the rules alone.
    Write("one/One.h", "#pragma once\n");
    Write("two/Two.h", "#pragma once\n");
    EXPECT_EQ(Lines(CheckLayers(Root, "layer one sees one two\nlayer two sees two one\n")),
              "the layers see each other in a circle: one -> two -> one\n");
}
