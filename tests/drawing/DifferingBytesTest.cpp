// DifferingBytes finds the span of bytes in which a row of the picture changed since it was shown:
// checked against a plain byte-by-byte search for rows of every length that matters (shorter than
// one block of words, around the block size, a picture row), with changes at both ends, at block
// edges and in the middle.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "raster/ChangedPixels.h"

namespace {

std::optional<std::pair<std::size_t, std::size_t>> ByteByByte(const std::vector<std::uint8_t>& a,
                                                              const std::vector<std::uint8_t>& b)
{
    std::optional<std::pair<std::size_t, std::size_t>> span;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            span = std::make_pair(span ? span->first : i, i);
    return span;
}

TEST(DifferingBytes, FindsTheSpanOfChangedBytes)
{
    const std::size_t sizes[] = {0, 1, 7, 8, 31, 32, 33, 63, 64, 65, 2250, 2252};
    // Positions from the start (non-negative) or from the end (negative: -1 is the last byte).
    const std::vector<std::vector<long>> changes = {
        {}, {0}, {-1}, {0, -1}, {31}, {32}, {-32}, {-33}, {5, 6, 7}, {40}, {1000, 1002}, {2249}, {8, -9},
    };
    for (const std::size_t size : sizes) {
        std::vector<std::uint8_t> shown(size);
        for (std::size_t i = 0; i < size; ++i)
            shown[i] = static_cast<std::uint8_t>(i * 37 + 11);
        for (const auto& positions : changes) {
            std::vector<std::uint8_t> row = shown;
            for (const long p : positions) {
                const long at = p < 0 ? static_cast<long>(size) + p : p;
                if (at >= 0 && at < static_cast<long>(size))
                    row[static_cast<std::size_t>(at)] ^= 0x80;
            }
            const auto expected = ByteByByte(row, shown);
            std::size_t first = 12345, last = 12345;
            const bool found = DifferingBytes(row.data(), shown.data(), size, first, last);
            ASSERT_EQ(found, expected.has_value()) << "size " << size << ", " << positions.size() << " changes";
            if (expected) {
                EXPECT_EQ(first, expected->first) << "size " << size;
                EXPECT_EQ(last, expected->second) << "size " << size;
            }
        }
    }
}

} // namespace
