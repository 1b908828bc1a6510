// Prints the panels that the page's tests type in, one JSON object a line: every golden panel with
// its picture file and message, then random panels made as renders_agree makes them.
//   page_panels [COUNT [SEED]]     (COUNT random panels, 30 by default; seed 20261215 by default)
// {"name": "default", "golden": "/path/default.png", "message": "", "texts": [["alfa", "120"], ...]}
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GoldenPanels.h"
#include "RandomTexts.h"

namespace {

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void Print(const std::string& name, const std::string& golden, const std::string& message,
           const std::vector<std::pair<std::string, std::string>>& texts)
{
    std::string line = "{\"name\": " + Json(name) + ", \"golden\": " + Json(golden) +
        ", \"message\": " + Json(message) + ", \"texts\": [";
    for (std::size_t i = 0; i < texts.size(); ++i)
        line += (i ? ", [" : "[") + Json(texts[i].first) + ", " + Json(texts[i].second) + "]";
    std::printf("%s]}\n", line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 30;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20261215u);
    for (const GoldenPanel& panel : GoldenPanels())
        Print(panel.file.substr(0, panel.file.size() - 4), GoldenPath(panel.file), panel.message, panel.options);
    TextMaker make(seed);
    for (int n = 0; n < count; ++n)
        Print("random-" + std::to_string(n), "", "", make.PanelOptions());
    return 0;
}
