/*
 * Checks a source tree against layer rules given as text and returns a line for each breach found.
 * The rules are parsed once; the relation between the layers is then searched for a circle before
 * a source file is opened. After that the files are read in sorted order, and each include line is
 * judged by its form: a system header against the toolkits, a quoted one against the layers seen
 * and then the order within the layer. Includes within an ordered layer are gathered into a graph
 * on the way, so the circles among files can only be told at the end.
 */
#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A toolkit's headers, and the folders whose files may include them.
struct TToolkit {
    std::string Name;
    // Must match the whole header name, not just a part of it.
    std::regex Header;
    std::vector<std::string> Folders;
};

// The keys of Sees are the known layers: a folder named only in an order line owns no files.
struct TRules {
    std::map<std::string, std::set<std::string>> Sees;     // layer folder -> layers it sees
    std::map<std::string, std::vector<std::string>> Order; // layer folder -> its files, first to last
    std::vector<TToolkit> Toolkits;
};

// Lines of another kind, blank ones included, are skipped. Repeated layer or order lines for one
// folder add to what is there.
TRules ParseRules(const std::string& text)
{
    TRules rules;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, layer, word;
        words >> kind >> layer;
        if (kind == "layer") {
            words >> word; // "sees"
            // Makes the entry even when no names follow, so a layer that sees nothing still owns
            // its files.
            auto& seen = rules.Sees[layer];
            while (words >> word)
                seen.insert(word);
        } else if (kind == "order") {
            while (words >> word)
                rules.Order[layer].push_back(word);
        } else if (kind == "toolkit") {
            // toolkit NAME HEADER-REGEX FOLDER...
            std::string header;
            // Read as one word, so the regex cannot hold a space; a malformed one throws
            // std::regex_error from the next statement.
            words >> header;
            TToolkit& toolkit = rules.Toolkits.emplace_back(TToolkit{layer, std::regex(header), {}});
            while (words >> word)
                toolkit.Folders.push_back(word);
        }
    }
    return rules;
}

// The layer whose folder holds the file most closely, or "" for none.
std::string LayerOf(const TRules& rules, const std::string& file)
{
    std::string best;
    // The slash in the comparison keeps viewer/A.cpp out of a layer view. With layers view and
    // view/text, view/text/A.cpp matches both and the longer name wins.
    for (const auto& [layer, seen] : rules.Sees)
        if (file.compare(0, layer.size() + 1, layer + "/") == 0 && layer.size() > best.size())
            best = layer;
    return best;
}

// A path without a slash gives "", which no layer can see, since the words of a rule are never
// empty.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Ends at the first dot, so Small.h and Small.cpp share the stem Small and one place in the order.
// Without a slash, npos + 1 is 0 and the whole path is the name.
std::string StemOf(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

bool InFolder(const std::string& file, const std::string& folder)
{
    return file.compare(0, folder.size() + 1, folder + "/") == 0;
}

// A cycle in the graph, as the nodes along it, or none.
std::vector<std::string> FindCycle(const std::map<std::string, std::set<std::string>>& graph)
{
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path, cycle;
    // A depth-first walk; path holds the nodes from the start to the current one. With Large and
    // Middle on the path, an edge from Middle back to Large gives Large, Middle, Large.
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        // A node that is only pointed at has no entry of its own, and so no edges.
        if (const auto edges = graph.find(node); edges != graph.end())
            for (const std::string& next : edges->second) {
                if (state[next] == 1) {
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    // The graph may fall into separate parts, so each node not yet reached starts a walk. Only the
    // first cycle found is returned.
    for (const auto& [node, edges] : graph)
        if (state[node] == 0 && visit(node))
            return cycle;
    return {};
}

std::string Joined(const std::vector<std::string>& words, const char* between)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : between) + word;
    return text;
}

} // namespace

std::vector<std::string> CheckLayers(const fs::path& SourceRoot, const std::string& Rules)
{
    const TRules rules = ParseRules(Rules);
    std::vector<std::string> broken;

    // The layers' relation: a layer sees only others below it, never one that sees it back.
    std::map<std::string, std::set<std::string>> layers;
    // A layer names itself to include its own headers, which is no circle. A layer nested in its
    // folder adds no edge either, so the two may see each other, and names without a layer line
    // are left out.
    for (const auto& [layer, seen] : rules.Sees)
        for (const std::string& other : seen)
            if (other != layer && !InFolder(other, layer) && rules.Sees.count(other))
                layers[layer].insert(other);
    if (const auto cycle = FindCycle(layers); !cycle.empty())
        broken.push_back("the layers see each other in a circle: " + Joined(cycle, " -> "));

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot)) {
        const std::string extension = entry.path().extension().string();
        // Forward slashes and paths relative to the root are what the folder comparisons need.
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path().lexically_relative(SourceRoot).generic_string());
    }
    // The directory walk has no fixed order; sorting keeps the messages the same from run to run.
    std::sort(files.begin(), files.end());

    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::map<std::string, std::map<std::string, std::set<std::string>>> fileGraphs; // ordered layer -> graph
    for (const std::string& file : files) {
        const std::string layer = LayerOf(rules, file);
        const std::string place = "src/" + file;
        if (layer.empty()) {
            broken.push_back(place + ": belongs to no layer");
            continue;
        }
        // Cannot throw: LayerOf returns only keys of Sees or "", and "" was dealt with above.
        const auto& seen = rules.Sees.at(layer);
        const auto order = rules.Order.find(layer);
        std::ifstream in(SourceRoot / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const std::string header = match[2];
            const std::string at = place + ":" + std::to_string(number) + ": includes " + header;
            if (match[1] == "<") {
                for (const TToolkit& toolkit : rules.Toolkits)
                    if (std::regex_match(header, toolkit.Header) &&
                        std::none_of(toolkit.Folders.begin(), toolkit.Folders.end(),
                                     [&](const std::string& folder) { return InFolder(file, folder); }))
                        broken.push_back(at + ", a header of " + toolkit.Name + ", which only " +
                                         Joined(toolkit.Folders, " and ") + " may include");
                // System headers have no layer folder; one that matches no toolkit, such as
                // vector, passes.
                continue;
            }
            // The folder must be listed exactly: a header in model/sub needs model/sub among the
            // layers seen, not just model.
            const std::string folder = FolderOf(header);
            if (!seen.count(folder)) {
                broken.push_back(at + ", but the layer " + layer + " does not see " +
                                 (folder.empty() ? std::string("a header without a layer") : folder));
                continue;
            }
            if (order == rules.Order.end() || folder != layer)
                continue;
            // The layer's order, hiding the list of source files until the end of this loop's
            // body.
            const std::vector<std::string>& files = order->second;
            // A stem missing from the order gets the place after the last, files.size().
            const auto rank = [&](const std::string& stem) {
                return std::find(files.begin(), files.end(), stem) - files.begin();
            };
            const std::string from = StemOf(file), to = StemOf(header);
            // A file's own header is no edge, or every such pair would be a circle. The edge is
            // kept even when the order refuses the include below.
            if (from != to)
                fileGraphs[layer][from].insert(to);
            // An included stem that is not in the order ranks last, so it is told as coming after.
            if (rank(from) == static_cast<long>(files.size()))
                broken.push_back(place + ": " + from + " is not in the order of " + layer + " (" + Joined(files, " ") +
                                 ")");
            else if (rank(to) > rank(from))
                broken.push_back(at + ", which comes after " + from + " in the order of " + layer + " (" +
                                 Joined(files, " -> ") + ")");
        }
    }
    for (const auto& [layer, graph] : fileGraphs)
        if (const auto cycle = FindCycle(graph); !cycle.empty())
            broken.push_back("the files of " + layer + " include each other in a circle: " + Joined(cycle, " -> "));
    return broken;
}
