// The program's texts are 8-bit characters, Latin-1. A system whose texts are UTF-16 (Windows)
// takes them code unit by code unit: each character becomes the code unit of the same value, and
// back, a code unit beyond Latin-1 becomes '?' (also each half of a surrogate pair), as the page
// takes what a browser gives it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

template <class Char>
std::basic_string<Char> WidenLatin1(std::string_view text)
{
    std::basic_string<Char> wide(text.size(), Char(0));
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<Char>(static_cast<unsigned char>(text[i]));
    return wide;
}

template <class Char>
std::string NarrowToLatin1(std::basic_string_view<Char> text)
{
    std::string narrow(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<std::uint32_t>(text[i]) <= 0xFF ? static_cast<char>(text[i]) : '?';
    return narrow;
}
