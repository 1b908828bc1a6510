/*
 * Sets up the forms for each test and reads the view's picture back for comparison. ViewTest
 * creates the view alone, while ProgramTest starts the whole program; both destroy the forms
 * before and after a test. The picture readers go through the global Draw3D, so a view must exist
 * when they are called. Bitmap rows hold blue, green, red, and PictureRgb reverses each triple to
 * match the bytes that GoldenRgb returns.
 */
#include "TestSupport.h"

#include "GoldenPanels.h"
#include "PngPixels.h"
#include "panel/ControlPanel.h"
#include "panel/PanelFields.h"
#include "panel/Program.h"

void ViewTest::SetUp()
{
    Application->DestroyForms();
    Application->CreateForm(Draw3D);
    Draw3D->SetImageSize(750, 500);
    Draw3D->ClearImage(255, 255, 255);
}

void ViewTest::TearDown() { Application->DestroyForms(); }

std::vector<std::uint8_t> PixelBytes(std::int32_t c, std::int32_t r)
{
    // The pixel must lie inside the picture. Column 2, for example, starts at byte 6 of its row.
    const std::uint8_t* row = Draw3D->Image->Picture()->Bitmap()->ScanLine(r);
    return {row[3 * c], row[3 * c + 1], row[3 * c + 2]};
}

std::vector<TPoint> NonWhitePixels()
{
    std::vector<TPoint> result;
    TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    for (std::int32_t r = 0; r < bitmap->Height(); ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        for (std::int32_t c = 0; c < bitmap->Width(); ++c)
            if (row[3 * c] != 255 || row[3 * c + 1] != 255 || row[3 * c + 2] != 255)
                result.push_back({c, r});
    }
    return result;
}

std::uint64_t PictureChecksum()
{
    std::uint64_t hash = 1469598103934665603ull;
    TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    for (std::int32_t r = 0; r < bitmap->Height(); ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        // The bound counts pixel bytes only, 2250 for a row of 750 pixels.
        for (std::int32_t i = 0; i < 3 * bitmap->Width(); ++i) {
            hash ^= row[i];
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// An error display that nobody expects fails the test instead of waiting for a click.
void FailOnShownError()
{
    // ADD_FAILURE is not fatal: the handler returns and the test runs on.
    Application->OnException = [](const std::string& message) { ADD_FAILURE() << "error shown: " << message; };
}

// The program as its entries start it (panel/Program.h).
void ProgramTest::SetUp()
{
    Application->DestroyForms();
    // Installed before the start, so that an error raised while the forms are created already
    // counts as a failure.
    FailOnShownError();
    Program = StartProgram(*Application);
    Application->ProcessMessages();
}

void ProgramTest::TearDown()
{
    // A test may have installed a handler that refers to its own locals, which are gone by now;
    // replace it before destroying the forms can raise anything.
    FailOnShownError();
    Application->DestroyForms();
    // The forms are destroyed, so the globals must not keep pointing at them.
    Control_Panel = nullptr;
    Draw3D = nullptr;
    Program.reset();
}

void SetFields(const std::vector<std::pair<TEdit*, std::string>>& fields)
{
    for (const auto& [edit, text] : fields)
        edit->SetText(text);
}

std::string PictureRgb()
{
    std::string rgb;
    const TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    for (std::int32_t r = 0; r < bitmap->Height(); ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        for (std::int32_t c = 0; c < bitmap->Width(); ++c)
            rgb += {static_cast<char>(row[3 * c + 2]), static_cast<char>(row[3 * c + 1]),
                    static_cast<char>(row[3 * c])};
    }
    return rgb;
}

std::string GoldenRgb(const std::string& file)
{
    const PngPixels png = ReadPngPixels(GoldenPath(file));
    // These checks do not stop the function; after a failed read the caller still gets whatever
    // bytes there are, possibly none.
    EXPECT_EQ(png.Error, "") << file;
    EXPECT_TRUE(png.Width == 750 && png.Height == 500) << file;
    return png.Rgb;
}

void TypeOptions(const std::vector<std::pair<std::string, std::string>>& options)
{
    std::vector<std::pair<TPanelField, std::string>> texts;
    for (const auto& [name, text] : options) {
        const auto field = FieldNamed(name);
        EXPECT_TRUE(field.has_value()) << name;
        // An unknown name fails the test but is skipped, and the remaining texts are still typed.
        if (field)
            texts.emplace_back(*field, text);
    }
    TypeIntoPanel(*Control_Panel, texts);
}

void PrintTo(const TPoint& Pixel, std::ostream* os) { *os << "(" << Pixel.X << ", " << Pixel.Y << ")"; }
