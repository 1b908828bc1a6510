// A list of views, one a line: each line's words as a command line's arguments. Words are
// separated by spaces or tabs; a word may be quoted with '...' (taken as it stands) or "..." (where
// \" and \\ are a quote and a backslash), also in part (--x1="-2.5"). Empty lines and lines whose
// first character after any spaces or tabs is # are left out. A line may end in CR LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TViewLine {
    int Number = 0; // from 1
    std::vector<std::string> Words;
};

// Reads the list's views in order, one line at a time, so that reading it costs one line's words
// at a time; the work is linear in the list's length.
class TViewReader {
public:
    explicit TViewReader(std::string_view Text) : FText(Text) {}

    // The next view into View: true, or false at the list's end or at a line that cannot be split
    // (Fault then tells why, and View.Number is that line's).
    bool Next(TViewLine& View);
    const std::optional<std::string>& Fault() const { return FFault; }

private:
    std::string_view FText;
    std::size_t FStart = 0;
    int FLine = 0;
    std::optional<std::string> FFault;
};
