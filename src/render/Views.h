// A list of views, one a line: each line's words as a command line's arguments. Words are
// separated by spaces or tabs; a word may be quoted with '...' (taken as it stands) or "..." (where
// \" and \\ are a quote and a backslash), also in part (--x1="-2.5"). Empty lines and lines whose
// first character after any spaces is # are left out. A line may end in CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TViewLine {
    int Number = 0; // from 1
    std::vector<std::string> Words;
};

// The views of the list; or the first line that cannot be split, its number in Line and the
// reason returned.
std::optional<std::string> SplitViews(std::string_view Text, std::vector<TViewLine>& Views, int& Line);
