/*
 * Converts names between UTF-16 and UTF-8 and turns a Windows error code into readable text.
 * NarrowName joins surrogate pairs and hands each code point to PutUtf8, while WideName decodes
 * the bytes and splits large code points again. Malformed input is carried over unit by unit
 * instead of failing. SystemReason fetches a wide message and returns it through NarrowName.
 */
#include "files/WideNames.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Shifts bind tighter than |, so 0xC0 | c >> 6 needs no parentheses, while the & terms do. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void PutUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

std::string NarrowName(const std::wstring& Wide)
{
    std::string out;
    out.reserve(Wide.size());
    for (std::size_t i = 0; i < Wide.size(); ++i) {
        const wchar_t c = Wide[i];
        // A surrogate without its partner takes the else branch and becomes three bytes, which
        // WideName turns back into the same unit.
        if (IsHigh(c) && i + 1 < Wide.size() && IsLow(Wide[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The largest pair gives
            // 0x10FFFF, so four bytes are enough.
            PutUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(Wide[i + 1]) - 0xDC00));
            ++i;
        } else {
            PutUtf8(out, static_cast<char32_t>(c));
        }
    }
    return out;
}

// A byte that begins no well-formed sequence stands for itself, as Latin-1 would read it.
std::wstring WideName(const std::string& Narrow)
{
    std::wstring out;
    out.reserve(Narrow.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Narrow[i]); };
    const auto continuation = [&](std::size_t i) { return i < Narrow.size() && (byte(i) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < Narrow.size();) {
        const unsigned char b = byte(i);
        char32_t c = b;
        std::size_t length = 1;
        // C0 and C1 are left out because they could only encode values below 0x80, which have a
        // one-byte form.
        if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
            c = (char32_t(b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
            c = (char32_t(b & 0x0F) << 12) | (char32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            // E0 80 80 decodes to 0, an overlong form. Length 1 marks it as rejected.
            length = c >= 0x800 ? 3 : 1;
        } else if (b >= 0xF0 && b <= 0xF4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
            c = (char32_t(b & 0x07) << 18) | (char32_t(byte(i + 1) & 0x3F) << 12) |
                (char32_t(byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
            length = c >= 0x10000 && c <= 0x10FFFF ? 4 : 1;
        }
        // A rejected sequence has left its decoded value in c, so the lead byte is put back. Only
        // that byte is consumed; the bytes after it are examined afresh.
        if (length == 1)
            c = b;
        if (c >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
        i += length;
    }
    return out;
}

std::string SystemReason(unsigned long Error)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a new buffer's address in text, hence the cast and
    // the LocalFree. IGNORE_INSERTS is needed because no arguments are passed for placeholders. On
    // failure text stays null and the number is reported instead.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, Error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason(text ? text : L"", length);
    if (text)
        LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    if (reason.empty())
        return "system error " + std::to_string(Error);
    return NarrowName(reason);
}
