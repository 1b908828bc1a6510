// Texts between the program and Windows: the panel's 8-bit texts and Windows' UTF-16, file names
// and their UTF-8 form, the system's reasons, the title from a Windows path.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "files/WideNames.h"
#include "numbers/Latin1.h"
#include "platform/Application.h"

TEST(Latin1, EachCharacterIsOneCodeUnitOfTheSameValue)
{
    const std::string all = [] {
        std::string text;
        for (int c = 1; c < 256; ++c)
            text += static_cast<char>(c);
        return text;
    }();
    const std::wstring wide = WidenLatin1<wchar_t>(all);
    ASSERT_EQ(wide.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(static_cast<unsigned>(wide[i]), static_cast<unsigned char>(all[i]));
    EXPECT_EQ(NarrowToLatin1<wchar_t>(wide), all);
}

TEST(Latin1, CodeUnitsBeyondLatin1BecomeQuestionMarks)
{
    const struct {
        const wchar_t* wide;
        const char* narrow;
    } cases[] = {
        {L"20", "20"},
        {L"\u00e9\u00ff", "\xe9\xff"},
        {L"2\u20ac0", "2?0"},               // the euro sign
        {L"\u0100", "?"},                   // the first beyond Latin-1
        {L"1\U0001F600", "1??"},            // a surrogate pair: two code units
        {L"x\xD800y", "x?y"},               // a lone surrogate
        {L"\u00a0-3.5\u3000", "\xa0-3.5?"}, // no-break space stays, ideographic space does not
    };
    for (const auto& c : cases)
        EXPECT_EQ(NarrowToLatin1<wchar_t>(std::wstring_view(c.wide)), c.narrow);
}

TEST(WideNames, EveryNameComesBackAsItWas)
{
    const struct {
        std::wstring wide;
        std::string narrow;
    } cases[] = {
        {L"mesh.png", "mesh.png"},
        {L"C:\\Bilder\\\u00e9t\u00e9.bmp", "C:\\Bilder\\\xc3\xa9t\xc3\xa9.bmp"},
        {L"\u20ac.ppm", "\xe2\x82\xac.ppm"},
        {L"\U0001F600.png", "\xf0\x9f\x98\x80.png"},
        {std::wstring(L"a") + wchar_t(0xD800) + L".png", "a\xed\xa0\x80.png"},                 // a lone high surrogate
        {std::wstring(L"a") + wchar_t(0xDC00) + L".png", "a\xed\xb0\x80.png"},                 // a lone low surrogate
        {std::wstring(L"a") + wchar_t(0xDC00) + wchar_t(0xD800), "a\xed\xb0\x80\xed\xa0\x80"}, // the wrong order
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NarrowName(c.wide), c.narrow);
        EXPECT_EQ(WideName(c.narrow), c.wide);
    }
}

TEST(WideNames, SystemReasonsAreOneLineWithoutAFullStop)
{
    for (const DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
                              ERROR_DISK_FULL, ERROR_INVALID_NAME}) {
        const std::string reason = SystemReason(error);
        EXPECT_FALSE(reason.empty()) << error;
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
        EXPECT_NE(reason.back(), '.') << reason;
        EXPECT_NE(reason.back(), ' ') << reason;
    }
    EXPECT_EQ(SystemReason(0x2FFFFFFF), "system error 805306367");
}

TEST(Title, WindowsPathsGiveTheFileName)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"orthoplot.exe", "Orthoplot"},
        {"C:\\Program Files\\Orthoplot\\ORTHOPLOT.EXE", "Orthoplot"},
        {"C:orthoplot.exe", "Orthoplot"},
        {"\\\\server\\share\\Ortho.Plot.exe", "Ortho.plot"},
        {"Z:/work/build/orthoplot.exe", "Orthoplot"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TApplication::TitleFromPath(c.path), c.title) << c.path;
}
