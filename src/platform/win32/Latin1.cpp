// The program's 8-bit texts and Windows' UTF-16 ones, code unit by code unit.
#include "platform/win32/Win32Platform.h"

std::wstring WideOfLatin1(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

std::string Latin1OfWide(const std::wstring& text)
{
    std::string narrow(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        narrow[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    return narrow;
}
