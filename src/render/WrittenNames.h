// The files that a request, or a whole list of views, writes, gathered name by name before anything
// is drawn, and the first two names among them that reach one file: the same folder (by its
// identity, however the name reaches it) and the same last part (as the folder compares names),
// or an existing file by another name (a hard link), or the list of views being read. A counter
// stands for its frames' names without their being written out: two counters clash when they
// give one name (the same pattern; "%02d" and "%d" from frame 10 on), and a file clashes with a
// counter when its name is one of the counter's frames'. A counter whose folders hold the counter
// ("d%d/f.png") is compared with other counters by its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/Request.h"

// What a name is in its request.
enum class TNameRole { Output, Trace, Views };

// Who gives a name: the line of the list of views (from 1; 0 on the command line and for the list
// itself) and what the name is there.
struct TNameOwner {
    int Line = 0;
    TNameRole Role = TNameRole::Output;
};

// Two names that reach one file: the one given later and the one before it, and for each that is
// a counter's, the frame whose name it is.
struct TNameClash {
    TNameOwner Later, Earlier;
    std::optional<std::size_t> LaterFrame, EarlierFrame;
};

class TWrittenNames {
public:
    // A file to be written. A name that cannot be written at all is left out: it is refused as
    // such when its turn comes, as a single name is.
    void AddFile(const std::string& Name, TNameOwner Owner);
    // The files of a counter's first Frames frames.
    void AddCounter(const TCounterPattern& Pattern, std::size_t Frames, TNameOwner Owner);
    // A file that is read while the others are written.
    void AddRead(const std::string& Name, TNameOwner Owner);

    // The clash whose later name comes first in the order the names were added, and of those the
    // one whose earlier name does; nothing when every name reaches a file of its own.
    std::optional<TNameClash> FirstClash() const;

private:
    // A name added: its owner and, for a counter, its frames and padding.
    struct TGiven {
        TNameOwner Owner;
        std::size_t Frames = 0;
        int Width = 0;
        bool Zeros = false;
    };
    // A file or a counter as the bytes that two names reaching it share, in FKeyBytes: a kind
    // (one of the Kind* constants), then what that kind compares.
    struct TKey {
        std::size_t At = 0, Length = 0;
        std::size_t Given = 0;
    };

    // A clash found: the names' places in FGiven, the later first.
    struct TFound {
        std::size_t Later = 0, Earlier = 0;
        std::optional<std::size_t> LaterFrame, EarlierFrame;
    };

    std::optional<std::string> FolderOf(const std::string& Folder);
    void AddKey(std::size_t Given, std::initializer_list<std::string_view> Parts);
    std::string_view KeyText(const TKey& Key) const { return std::string_view(FKeyBytes).substr(Key.At, Key.Length); }
    void CountersOfTheSameTexts(const std::vector<std::size_t>& Counters, std::optional<TFound>& First) const;
    void FilesNamedByCounters(std::optional<TFound>& First) const;

    std::vector<TGiven> FGiven;
    std::vector<TKey> FKeys;
    std::string FKeyBytes;
    // Each folder's identity, numbered in the order met: a key names its folder by that number.
    std::unordered_map<std::string, std::uint32_t> FFolders;
};
