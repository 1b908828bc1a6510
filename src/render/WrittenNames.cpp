#include "render/WrittenNames.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

#include "files/FileNames.h"
#include "files/SafeFile.h"

namespace {

// The kinds of key: a file by its folder's number and its last part; an existing file by its
// identity; a counter by its folder's number, the last part's text before the counter and the
// text after it; a counter whose folders hold it, by its text before and after the counter.
constexpr std::string_view KindFile = "N", KindIdentity = "I", KindCounter = "C", KindCounterText = "P";
// Between the texts before and after a counter: no name holds it.
constexpr std::string_view CounterMark("\0", 1);

std::string FolderNumber(std::uint32_t Number)
{
    std::string bytes(sizeof Number, '\0');
    std::memcpy(bytes.data(), &Number, sizeof Number);
    return bytes;
}

// Whether two paddings of a counter write a frame's number alike: the width up to 1, with zeros
// or spaces, pads nothing.
int WidthOf(int Width) { return Width <= 1 ? 0 : Width; }

// The first frame that two counters of the same texts name alike, if it comes before both have
// ended: at once with the same padding; else from the first number as wide as the wider pad.
std::optional<std::size_t> FirstCommonFrame(int WidthA, bool ZerosA, std::size_t FramesA, int WidthB, bool ZerosB,
                                            std::size_t FramesB)
{
    WidthA = WidthOf(WidthA);
    WidthB = WidthOf(WidthB);
    std::size_t frame = 0;
    if (WidthA != WidthB || (WidthA > 0 && ZerosA != ZerosB)) {
        frame = 1;
        for (int digit = 1; digit < std::max(WidthA, WidthB); ++digit)
            frame *= 10;
    }
    if (frame >= std::min(FramesA, FramesB))
        return std::nullopt;
    return frame;
}

// Texts hashed as polynomials modulo the prime 2^61 - 1 at a base drawn for each run, so that no
// list of names can be made to make them meet; every meeting is checked on the texts themselves.
class TTextHash {
public:
    TTextHash() : FBase(DrawnBase()) {}

    std::uint64_t Step(std::uint64_t Hash, unsigned char Byte) const { return Reduce(Times(Hash, FBase) + Byte + 1); }
    std::uint64_t Of(std::string_view Text) const
    {
        std::uint64_t hash = 0;
        for (const char c : Text)
            hash = Step(hash, static_cast<unsigned char>(c));
        return hash;
    }
    // The hashes of every beginning of the text, and the powers of the base up to its length.
    void Prefixes(std::string_view Text, std::vector<std::uint64_t>& Hashes, std::vector<std::uint64_t>& Powers) const
    {
        Hashes.assign(1, 0);
        Powers.assign(1, 1);
        for (const char c : Text) {
            Hashes.push_back(Step(Hashes.back(), static_cast<unsigned char>(c)));
            Powers.push_back(Times(Powers.back(), FBase));
        }
    }
    // The hash of Text[From, To) from its prefixes' hashes.
    static std::uint64_t Part(const std::vector<std::uint64_t>& Hashes, const std::vector<std::uint64_t>& Powers,
                              std::size_t From, std::size_t To)
    {
        return Reduce(Hashes[To] + Prime - Times(Hashes[From], Powers[To - From]));
    }
    // One hash of several: their hashes and lengths in turn.
    std::uint64_t Joined(std::initializer_list<std::uint64_t> Values) const
    {
        std::uint64_t hash = 0;
        for (const std::uint64_t value : Values)
            hash = Reduce(Times(hash, FBase) + value);
        return hash;
    }

private:
    static constexpr std::uint64_t Prime = (std::uint64_t(1) << 61) - 1;
    static std::uint64_t DrawnBase()
    {
        std::random_device entropy;
        std::mt19937_64 pick((std::uint64_t(entropy()) << 32) ^ entropy());
        return std::uniform_int_distribution<std::uint64_t>(1u << 16, Prime - 1)(pick);
    }
    static std::uint64_t Reduce(std::uint64_t Value)
    {
        Value = (Value & Prime) + (Value >> 61);
        return Value >= Prime ? Value - Prime : Value;
    }
    static std::uint64_t Times(std::uint64_t A, std::uint64_t B)
    {
        const unsigned __int128 product = static_cast<unsigned __int128>(A) * B;
        return Reduce((static_cast<std::uint64_t>(product) & Prime) + static_cast<std::uint64_t>(product >> 61));
    }

    std::uint64_t FBase;
};

// Keeps the clash found if it comes before the one kept: the later of names A and B sooner, or as
// soon and the earlier sooner.
template <class TFound>
void Consider(std::optional<TFound>& First, std::size_t A, std::optional<std::size_t> FrameA, std::size_t B,
              std::optional<std::size_t> FrameB)
{
    if (A == B)
        return;
    if (A < B) {
        std::swap(A, B);
        std::swap(FrameA, FrameB);
    }
    if (!First || A < First->Later || (A == First->Later && B < First->Earlier))
        First = TFound{A, B, FrameA, FrameB};
}

} // namespace

std::optional<std::string> TWrittenNames::FolderOf(const std::string& Folder)
{
    const std::optional<std::string> identity = FileIdentity(Folder);
    if (!identity)
        return std::nullopt;
    const auto [at, added] = FFolders.emplace(*identity, static_cast<std::uint32_t>(FFolders.size()));
    return FolderNumber(at->second);
}

void TWrittenNames::AddKey(std::size_t Given, std::initializer_list<std::string_view> Parts)
{
    TKey key{FKeyBytes.size(), 0, Given};
    for (const std::string_view part : Parts)
        FKeyBytes.append(part);
    key.Length = FKeyBytes.size() - key.At;
    FKeys.push_back(key);
}

void TWrittenNames::AddFile(const std::string& Name, TNameOwner Owner)
{
    if (CannotWrite(Name))
        return;
    const TNameParts parts = NamePartsOf(Name);
    const std::optional<std::string> folder = FolderOf(parts.Folder);
    if (!folder)
        return;
    FGiven.push_back({Owner});
    AddKey(FGiven.size() - 1, {KindFile, *folder, FoldedName(parts.Last)});
    if (const auto identity = FileIdentity(Name))
        AddKey(FGiven.size() - 1, {KindIdentity, *identity});
}

void TWrittenNames::AddCounter(const TCounterPattern& Pattern, std::size_t Frames, TNameOwner Owner)
{
    FGiven.push_back({Owner, Frames, Pattern.Width, Pattern.Zeros});
    if (LastPartStart(Pattern.After) > 0) {
        AddKey(FGiven.size() - 1,
               {KindCounterText, FoldedName(Pattern.Before), CounterMark, FoldedName(Pattern.After)});
        return;
    }
    const std::optional<std::string> folder = FolderOf(NamePartsOf(Pattern.NameOf(0)).Folder);
    if (!folder) {
        FGiven.pop_back();
        return;
    }
    const std::string_view before = std::string_view(Pattern.Before).substr(LastPartStart(Pattern.Before));
    AddKey(FGiven.size() - 1, {KindCounter, *folder, FoldedName(before), CounterMark, FoldedName(Pattern.After)});
}

void TWrittenNames::AddRead(const std::string& Name, TNameOwner Owner)
{
    if (const auto identity = FileIdentity(Name)) {
        FGiven.push_back({Owner});
        AddKey(FGiven.size() - 1, {KindIdentity, *identity});
    }
}

std::optional<TNameClash> TWrittenNames::FirstClash() const
{
    // The keys in order of their bytes, and of their names where they are the same.
    std::vector<std::size_t> order(FKeys.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const std::string_view keyA = KeyText(FKeys[a]), keyB = KeyText(FKeys[b]);
        return keyA != keyB ? keyA < keyB : FKeys[a].Given < FKeys[b].Given;
    });
    std::optional<TFound> first;
    std::vector<std::size_t> same;
    for (std::size_t from = 0, to = 0; from < order.size(); from = to) {
        const std::string_view key = KeyText(FKeys[order[from]]);
        same.clear();
        for (to = from; to < order.size() && KeyText(FKeys[order[to]]) == key; ++to)
            same.push_back(FKeys[order[to]].Given);
        if (key[0] == KindFile[0] || key[0] == KindIdentity[0]) {
            if (same.size() > 1)
                Consider(first, same[1], std::nullopt, same[0], std::nullopt);
        } else {
            CountersOfTheSameTexts(same, first);
        }
    }
    FilesNamedByCounters(first);
    if (!first)
        return std::nullopt;
    return TNameClash{FGiven[first->Later].Owner, FGiven[first->Earlier].Owner, first->LaterFrame, first->EarlierFrame};
}

void TWrittenNames::CountersOfTheSameTexts(const std::vector<std::size_t>& Counters, std::optional<TFound>& First) const
{
    // Up to the first padding met a second time, every counter pads its own way (at most 17 ways:
    // no width, or 2 to 9 with zeros or spaces); that one clashes at frame 0 with the first of its
    // way, so none after it can give a sooner clash.
    std::vector<std::pair<int, bool>> ways;
    for (std::size_t j = 0; j < Counters.size(); ++j) {
        const TGiven& later = FGiven[Counters[j]];
        for (std::size_t i = 0; i < j; ++i) {
            const TGiven& earlier = FGiven[Counters[i]];
            if (const auto frame = FirstCommonFrame(later.Width, later.Zeros, later.Frames, earlier.Width,
                                                    earlier.Zeros, earlier.Frames))
                Consider(First, Counters[j], frame, Counters[i], frame);
        }
        const std::pair<int, bool> way{WidthOf(later.Width), WidthOf(later.Width) > 0 && later.Zeros};
        if (std::find(ways.begin(), ways.end(), way) != ways.end())
            return;
        ways.push_back(way);
    }
}

void TWrittenNames::FilesNamedByCounters(std::optional<TFound>& First) const
{
    // The counters of a folder of their own, by the hash of their folder and their two texts.
    const TTextHash hash;
    constexpr std::size_t folderBytes = sizeof(std::uint32_t);
    std::vector<std::pair<std::uint64_t, std::size_t>> counters;
    for (std::size_t k = 0; k < FKeys.size(); ++k) {
        const std::string_view key = KeyText(FKeys[k]);
        if (key[0] != KindCounter[0])
            continue;
        const std::string_view folder = key.substr(1, folderBytes), texts = key.substr(1 + folderBytes);
        const std::string_view before = texts.substr(0, texts.find(CounterMark));
        const std::string_view after = texts.substr(before.size() + 1);
        counters.emplace_back(
            hash.Joined({hash.Of(folder), hash.Of(before), before.size(), hash.Of(after), after.size()}), k);
    }
    if (counters.empty())
        return;
    std::sort(counters.begin(), counters.end());

    // Each file's last part split every way that leaves a frame's number between two texts: a
    // number of at most 9 characters (the widest pad), spaces or digits ending in a digit.
    std::vector<std::uint64_t> prefixes, powers;
    for (const TKey& file : FKeys) {
        const std::string_view key = KeyText(file);
        if (key[0] != KindFile[0])
            continue;
        const std::string_view folder = key.substr(1, folderBytes), last = key.substr(1 + folderBytes);
        const std::uint64_t folderHash = hash.Of(folder);
        hash.Prefixes(last, prefixes, powers);
        for (std::size_t at = 0; at < last.size(); ++at)
            for (std::size_t end = at + 1; end <= std::min(last.size(), at + 9); ++end) {
                const char c = last[end - 1];
                if (c != ' ' && (c < '0' || c > '9'))
                    break;
                if (c == ' ')
                    continue;
                const std::uint64_t split = hash.Joined({folderHash, TTextHash::Part(prefixes, powers, 0, at), at,
                                                         TTextHash::Part(prefixes, powers, end, last.size()),
                                                         last.size() - end});
                const auto meets = [](const auto& counter, std::uint64_t value) { return counter.first < value; };
                for (auto it = std::lower_bound(counters.begin(), counters.end(), split, meets);
                     it != counters.end() && it->first == split; ++it) {
                    const TKey& counterKey = FKeys[it->second];
                    const std::string_view texts = KeyText(counterKey).substr(1 + folderBytes);
                    if (KeyText(counterKey).substr(1, folderBytes) != folder ||
                        texts.size() != last.size() - (end - at) + 1 || texts.substr(0, at) != last.substr(0, at) ||
                        texts[at] != '\0' || texts.substr(at + 1) != last.substr(end))
                        continue;
                    const TGiven& counter = FGiven[counterKey.Given];
                    TCounterPattern pattern;
                    pattern.Width = counter.Width;
                    pattern.Zeros = counter.Zeros;
                    if (const auto frame = pattern.FrameOfNumber(last.substr(at, end - at), counter.Frames))
                        Consider(First, file.Given, std::nullopt, counterKey.Given, frame);
                }
            }
    }
}
