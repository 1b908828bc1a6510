/*
 * Splits a text into lines and each line into words, one line for each call. A call passes over
 * blank and comment lines until a line gives words or a fault; the fault is kept, so every later
 * call returns false at once.
 */
#include "render/Views.h"

namespace {

// Returns nothing on success, else the fault's text, with the words finished before it left in
// words. Quoted and bare pieces that touch join into one word: a'b c'd gives "ab cd", and '' alone
// an empty word.
std::optional<std::string> SplitLine(std::string_view line, std::vector<std::string>& words)
{
    words.clear();
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size())
            return std::nullopt;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            const char c = line[i++];
            if (c == '\'') {
                const std::size_t end = line.find('\'', i);
                if (end == std::string_view::npos)
                    return std::string("a quote ' that is not closed");
                word.append(line.substr(i, end - i));
                i = end + 1;
            } else if (c == '"') {
                for (;;) {
                    if (i == line.size())
                        return std::string("a quote \" that is not closed");
                    const char d = line[i++];
                    if (d == '"')
                        break;
                    // Before any other character the backslash stays: "a\b" gives a\b.
                    if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                        word += line[i++];
                    else
                        word += d;
                }
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
}

} // namespace

bool TViewReader::Next(TViewLine& View)
{
    while (!FFault && FStart < FText.size()) {
        std::size_t end = FText.find('\n', FStart);
        if (end == std::string_view::npos)
            end = FText.size();
        std::string_view line = FText.substr(FStart, end - FStart);
        // Without a final newline this is one past the size, which the loop's < still ends on.
        FStart = end + 1;
        View.Number = ++FLine;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Tested before comments are skipped, so a NUL in a comment is a fault too.
        if (line.find('\0') != std::string_view::npos) {
            FFault = "a NUL character";
            return false;
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        FFault = SplitLine(line, View.Words);
        return !FFault;
    }
    return false;
}
