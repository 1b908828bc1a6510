// The layer check: every source file of src/ against the layer rules that the build records
// (build/layers.txt, cmake/Layers.cmake):
//   layer FOLDER sees LAYER...      the folder's files may include the headers of those layers
//   order LAYER FILE...             within the layer, a file may include only the files before it
//   toolkit NAME REGEX FOLDER...    a system header (<...>) that matches the regex is the toolkit's,
//                                   which only the files of those folders may include
// Each file belongs to the layer whose folder holds it most closely. A file is refused an include
// of a layer it does not see, an include of a file later in its layer's order, and a toolkit's
// header outside the platform that wraps it; the layers' own relation and each ordered layer's
// files must hold no cycle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One line for each rule broken ("src/view/Vector.cpp:3: includes panel/ControlPanel.h, but the
// layer view does not see panel"); none when every file keeps the rules.
std::vector<std::string> CheckLayers(const std::filesystem::path& SourceRoot, const std::string& Rules);
