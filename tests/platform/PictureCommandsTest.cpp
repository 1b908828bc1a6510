// The view's own commands on the desktop: "Save Picture As…" and "Copy Picture" in the picture's
// context menu and on Ctrl+S and Ctrl+C; the files they write, the image they put on the
// clipboard, and a save that fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "UserActions.h"
#include "desktop/PictureCommands.h"
#include "files/PictureEncoding.h"
#include "files/VectorPicture.h"
#include "platforms/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

const TBitmap& Picture() { return *Draw3D->Image->Picture()->Bitmap(); }

// What a folder holds: each entry's name with its contents (a folder's entries, a file's bytes).
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (fs::is_directory(fs::symlink_status(path)))
            for (const auto& [name, what] : Snapshot(path))
                entries[path.filename().string() + "/" + name] = what;
        else
            entries[path.filename().string()] = ReadBytes(path);
    }
    return entries;
}

// The clipboard's image as RGB rows, top row first, as PictureRgb gives the view's picture.
std::string ClipboardRgb()
{
    const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
    std::string rgb;
    for (int r = 0; r < image.height(); ++r)
        rgb.append(reinterpret_cast<const char*>(image.constScanLine(r)), 3u * image.width());
    return image.size() == QSize(750, 500) ? rgb : "an image of another size";
}

class PictureCommands : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        char pattern[] = "/tmp/orthoplot-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // A picture with every line of a mesh that no other test draws.
        SetFields({{Control_Panel->EditAlfa, "120"}, {Control_Panel->EditBeta, "45"}});
        Control_Panel->Start_Button->Click();
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        ProgramTest::TearDown();
    }
    QString Name(const std::string& name) const { return QString::fromStdString((dir_ / name).string()); }

    static QWidget* View() { return WidgetOf(Draw3D->Image); }
    // The view's window active, as after a click on it: its commands' keys reach it.
    static void ActivateView() { Activate(WidgetOf(Draw3D)); }
    // Opens the context menu with a right click on the picture; `act` gets the menu.
    static void RightClickView(const std::function<void(QMenu*)>& act)
    {
        WhenShown<QMenu> menu(act);
        RightClick(View(), QPoint(200, 150));
        EXPECT_EQ(menu.shown, 1) << "no context menu";
    }

    fs::path dir_;
};

const QString SaveEntry = QStringLiteral("&Save Picture As\u2026");
const QString CopyEntry = QStringLiteral("&Copy Picture");

} // namespace

// The name a save gets and its kind, as every desktop decides them.
TEST(SaveTarget, TheNamesOwnEndingDecidesElseTheKindChosenIsAppended)
{
    const struct {
        const char* typed;
        const TFileKind* chosen;
        const char* name;
        const TFileKind* format;
    } cases[] = {
        {"mesh", &PngKind(), "mesh.png", &PngKind()},
        {"mesh", KindNamed("bmp"), "mesh.bmp", KindNamed("bmp")},
        {"Mesh.Png", KindNamed("bmp"), "Mesh.Png", &PngKind()},
        {"mesh.bmp", &PngKind(), "mesh.bmp", KindNamed("bmp")},
        {"mesh.", KindNamed("bmp"), "mesh.bmp", KindNamed("bmp")},
        {"mesh.v2", &PngKind(), "mesh.v2.png", &PngKind()},
        // A kind that is not offered is an ending like any other.
        {"mesh.ppm", &PngKind(), "mesh.ppm.png", &PngKind()},
        {"/home/u/pictures.png/mesh", KindNamed("bmp"), "/home/u/pictures.png/mesh.bmp", KindNamed("bmp")},
    };
    for (const auto& c : cases) {
        const TSaveTarget target = SaveTarget(c.typed, *c.chosen);
        EXPECT_EQ(target.FileName, c.name) << c.typed;
        EXPECT_EQ(target.Kind, c.format) << c.typed;
    }
}

TEST_F(PictureCommands, TheContextMenuHasItsCommandsWithTheirKeys)
{
    std::vector<std::pair<QString, QString>> entries;
    RightClickView([&](QMenu* menu) {
        for (const QAction* action : menu->actions())
            if (action->isVisible() && action->isEnabled() && !action->isSeparator())
                entries.emplace_back(action->text(), action->shortcut().toString());
        menu->close();
    });
    const std::vector<std::pair<QString, QString>> expected = {
        {SaveEntry, "Ctrl+S"}, {CopyEntry, "Ctrl+C"}, {"Inspect Drawing", "Ctrl+I"}, {"Save Animation...", ""}};
    EXPECT_EQ(entries, expected);
}

// Closing the panel's window hides it; the view's menu then brings it back, with its texts, and
// offers that only while the panel is away.
TEST_F(PictureCommands, AClosedPanelComesBackFromTheViewsMenu)
{
    const auto entries = [] {
        QStringList texts;
        RightClickView([&](QMenu* menu) {
            for (const QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    texts << action->text();
            menu->close();
        });
        return texts;
    };
    QWidget* panel = WidgetOf(Control_Panel);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(entries().contains("Show Panel"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        panel->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(Draw3D->Visible()) << "the program goes on with the view alone";
        EXPECT_EQ(entries().count("Show Panel"), 1);
        RightClickView([](QMenu* menu) { ClickEntry(menu, "Show Panel"); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(Control_Panel->EditAlfa->Text(), "120");
        EXPECT_FALSE(entries().contains("Show Panel"));
    }
}

TEST_F(PictureCommands, SavingWritesExactlyTheEncodersBytes)
{
    const struct {
        const char* name;
        const TFileKind* format;
    } cases[] = {{"p.png", &PngKind()}, {"p.bmp", KindNamed("bmp")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SavePictureNamed(Picture(), Name(c.name), *c.format));
        EXPECT_TRUE(ReadBytes(dir_ / c.name) == Bytes(c.format->EncodePicture(Picture())));
    }
}

// Through the widgets: Ctrl+S or the menu's entry, the dialog given a name and a kind. The name's
// own ending decides; a name without one takes the kind chosen. The third kind is the mesh as SVG.
TEST_F(PictureCommands, SaveAsTakesTheKindFromTheNameOrTheDialog)
{
    const std::string png = Bytes(EncodePng(Picture()));
    const std::string bmp = Bytes(EncodeBmp(Picture()));
    const std::string svg = ViewSvg();
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    const struct {
        const char* typed;
        int chosenKind; // in the dialog's list
        bool fromMenu;
        const char* saved;
        const std::string& bytes;
    } cases[] = {
        {"a.png", 1, false, "a.png", png}, {"b", 1, false, "b.bmp", bmp},       {"c.BMP", 0, true, "c.BMP", bmp},
        {"d", 0, true, "d.png", png},      {"e.v2", 1, false, "e.v2.bmp", bmp}, {"f.ppm", 0, false, "f.ppm.png", png},
        {"g", 2, true, "g.svg", svg},      {"h.SVG", 0, false, "h.SVG", svg},   {"i.png", 2, false, "i.png", png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ActivateView();
        QStringList filters;
        WhenShown<QFileDialog> dialog([&](QFileDialog* d) {
            filters = d->nameFilters();
            d->selectNameFilter(filters.value(c.chosenKind));
            TypeFileName(d, Name(c.typed));
        });
        if (c.fromMenu)
            RightClickView([](QMenu* menu) { ClickEntry(menu, SaveEntry); });
        else
            QTest::keyClick(WidgetOf(Draw3D), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(filters, QStringList({"PNG picture (*.png)", "BMP picture (*.bmp)", "SVG drawing (*.svg)"}));
        const auto files = Snapshot(dir_);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files.begin()->first, c.saved);
        EXPECT_TRUE(files.begin()->second == c.bytes);
        fs::remove(dir_ / c.saved);
    }
}

// A name that gets its ending only after the dialog closed is asked about before it replaces a
// file; "No" goes back to the dialog. The question names the file whole, in any script.
TEST_F(PictureCommands, ANameCompletedAfterTheDialogIsAskedAboutBeforeReplacing)
{
    const std::string previous = "the user's previous picture";
    for (const std::string base : {"g.v2", "\u03a9\u03bc\u03ad\u03b3\u03b1 \u4e2d\u6587 \U0001F600.v2"})
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(base);
            WriteBytes(dir_ / (base + ".png"), previous);
            ActivateView();
            QString question;
            int dialogs = 0;
            WhenShown<QFileDialog> dialog([&](QFileDialog* d) {
                // The second time round, after "No", nothing more is saved.
                if (++dialogs == 1) {
                    d->selectNameFilter(d->nameFilters().value(0));
                    TypeFileName(d, Name(base));
                } else {
                    d->reject();
                }
            });
            WhenShown<QMessageBox> box([&](QMessageBox* b) {
                question = b->text();
                b->done(answer);
            });
            QTest::keyClick(WidgetOf(Draw3D), Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(question.toStdString(),
                      "A file named '" + (dir_ / (base + ".png")).string() +
                          "' already exists. Do you want to replace it?");
            EXPECT_EQ(dialogs, answer == QMessageBox::No ? 2 : 1);
            EXPECT_TRUE(ReadBytes(dir_ / (base + ".png")) ==
                        (answer == QMessageBox::No ? previous : Bytes(EncodePng(Picture()))));
            if (answer == QMessageBox::Yes) {
                EXPECT_EQ(Snapshot(dir_).size(), 1u);
                fs::remove(dir_ / (base + ".png"));
            }
        }
}

TEST_F(PictureCommands, CopyPutsExactlyThePicturesPixelsOnTheClipboard)
{
    ActivateView();
    const struct {
        const char* how;
        std::function<void()> copy;
    } cases[] = {
        {"Ctrl+C", [] { QTest::keyClick(WidgetOf(Draw3D), Qt::Key_C, Qt::ControlModifier); }},
        {"the context menu", [this] { RightClickView([](QMenu* menu) { ClickEntry(menu, CopyEntry); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(QGuiApplication::clipboard()->image().isNull());
        c.copy();
        EXPECT_TRUE(ClipboardRgb() == PictureRgb());
    }
    EXPECT_GT(NonWhitePixels().size(), 10000u);
}

// The keys belong to the view's window: in the panel, Ctrl+C is the field's own copy.
TEST_F(PictureCommands, ThePanelKeepsItsOwnKeys)
{
    QWidget* field = WidgetOf(Control_Panel->EditAlfa);
    Activate(WidgetOf(Control_Panel));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "120");
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

namespace {

// Runs as an ordinary user while it lives, where the tests run as root, whom no permission stops;
// root stays the saved user, to come back as.
class AsOrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;
    AsOrdinaryUser() : FWasRoot(geteuid() == 0)
    {
        if (FWasRoot) {
            EXPECT_EQ(setresuid(Nobody, Nobody, 0), 0);
        }
    }
    ~AsOrdinaryUser()
    {
        if (FWasRoot) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
        }
    }

private:
    bool FWasRoot;
};

} // namespace

TEST_F(PictureCommands, AFailedSaveShowsTheReasonAndTouchesNothing)
{
    const std::string previous = "the user's previous picture";
    const struct {
        const char* what;
        std::function<void(const fs::path& folder)> prepare;
        const char* name;
        const char* reason;
    } cases[] = {
        {"a folder that cannot be written",
         [&](const fs::path& f) {
             fs::create_directory(f / "locked");
             WriteBytes(f / "locked" / "x.png", previous);
             fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         },
         "locked/x.png", "Permission denied"},
        {"a read-only file",
         [&](const fs::path& f) {
             WriteBytes(f / "x.png", previous);
             fs::permissions(f / "x.png", fs::perms::owner_read);
         },
         "x.png", "Permission denied"},
        {"a name that is a folder",
         [&](const fs::path& f) {
             fs::create_directory(f / "x.png");
             WriteBytes(f / "x.png" / "inside", previous);
         },
         "x.png", "Is a directory"},
        {"a folder that does not exist", [](const fs::path&) {}, "missing/x.png", "No such file or directory"},
        {"a name in other scripts, in a folder that does not exist", [](const fs::path&) {},
         "\u03a9\u03bc\u03ad\u03b3\u03b1/\u4e2d\u6587 \U0001F600.png", "No such file or directory"},
    };
    // The program's own error display, the real box.
    Application->OnException = nullptr;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir_.c_str(), AsOrdinaryUser::Nobody, AsOrdinaryUser::Nobody), 0);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenShown<QMessageBox> box([&](QMessageBox* b) {
            caption = b->windowTitle();
            text = b->text();
            icon = b->icon();
            QTest::keyClick(b, Qt::Key_Escape);
        });
        {
            AsOrdinaryUser user;
            c.prepare(dir_);
            const auto before = Snapshot(dir_);
            EXPECT_FALSE(SavePictureNamed(Picture(), Name(c.name), PngKind()));
            EXPECT_EQ(Snapshot(dir_), before);
        }
        EXPECT_EQ(box.shown, 1);
        EXPECT_EQ(caption.toStdString(), Application->Title());
        EXPECT_EQ(text.toStdString(), "Cannot save '" + (dir_ / c.name).string() + "': " + c.reason + ".");
        EXPECT_EQ(icon, QMessageBox::Critical);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
    }
}

// A disk that fails part way, or a signal that comes while the picture is saved, in a child run of
// this test program with the failing-writes library loaded (tests/faults): the child saves the
// picture over a file with the settings asked for only around the save, and prints what the error
// display got.
namespace {

// "SETTINGS FILE": the settings NAME=VALUE, separated by commas, and the file to save.
constexpr const char* ChildSetting = "ORTHOPLOT_SAVE_CHILD";
// A signal that the child answers with a handler of its own, installed before it saves.
constexpr const char* ChildHandles = "ORTHOPLOT_SAVE_HANDLES";

volatile std::sig_atomic_t Handled = 0;

class SaveOnAFailingDisk : public ProgramTest {
public:
    void TestBody() override
    {
        const std::string setting = std::getenv(ChildSetting);
        std::vector<std::string> settings;
        std::istringstream list(setting.substr(0, setting.find(' ')));
        for (std::string one; std::getline(list, one, ',');)
            settings.push_back(one);
        const std::string file = setting.substr(setting.find(' ') + 1);
        if (const char* handles = std::getenv(ChildHandles))
            std::signal(std::atoi(handles), [](int signal) { Handled = signal; });
        Control_Panel->Start_Button->Click();
        std::vector<std::string> shown;
        Application->OnException = [&](const std::string& message) { shown.push_back(message); };
        for (const std::string& one : settings)
            setenv(one.substr(0, one.find('=')).c_str(), one.substr(one.find('=') + 1).c_str(), 1);
        const bool saved = SavePictureNamed(Picture(), QString::fromStdString(file), PngKind());
        for (const std::string& one : settings)
            unsetenv(one.substr(0, one.find('=')).c_str());
        std::printf("saved: %d\n", saved ? 1 : 0);
        for (const std::string& message : shown)
            std::printf("shown: %s\n", message.c_str());
        if (Handled)
            std::printf("handled: %d\n", static_cast<int>(Handled));
    }
};

// Registered in the child run alone.
[[maybe_unused]] const bool ChildRegistered = std::getenv(ChildSetting) &&
    ::testing::RegisterTest("SaveOnAFailingDisk", "Child", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ProgramTest* { return new SaveOnAFailingDisk; });

// The child's lines "saved: ...", "shown: ..." and "handled: ...", or "killed by: N" if a signal
// ended it. Handles is a signal that it answers itself, or 0.
std::string RunChild(const std::string& settings, const fs::path& file, int handles = 0)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        setenv(ChildSetting, (settings + " " + file.string()).c_str(), 1);
        if (handles)
            setenv(ChildHandles, std::to_string(handles).c_str(), 1);
        setenv("LD_PRELOAD", ORTHOPLOT_FAILING_WRITES, 1);
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        execl("/proc/self/exe", "platform_tests", "--gtest_filter=SaveOnAFailingDisk.Child", nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "killed by: " + std::to_string(WTERMSIG(status)) + "\n";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("saved: ", 0) == 0 || line.rfind("shown: ", 0) == 0 || line.rfind("handled: ", 0) == 0)
            kept += line + "\n";
    return kept;
}

} // namespace

TEST_F(PictureCommands, ADiskThatFailsIsToldAndTheSafeReplacementKeepsTheFile)
{
    const std::string previous = "the user's previous picture";
    const fs::path file = dir_ / "x.png";
    // The child draws the default panel.
    SetFields({{Control_Panel->EditAlfa, "20"}, {Control_Panel->EditBeta, "30"}});
    Control_Panel->Start_Button->Click();
    const std::string picture = Bytes(EncodePng(Picture()));
    const struct {
        const char* settings;
        std::string told;
        std::string left; // the file afterwards
    } cases[] = {
        {"ORTHOPLOT_FAIL=write", "saved: 0\nshown: Cannot save '" + file.string() + "': No space left on device.\n",
         previous},
        {"ORTHOPLOT_FAIL=rename", "saved: 0\nshown: Cannot save '" + file.string() + "': Input/output error.\n",
         previous},
        {"ORTHOPLOT_FAIL=fsync-folder",
         "saved: 1\nshown: Saved '" + file.string() +
             "', but cannot sync its folder (a system crash may lose it): Input/output error.\n",
         picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteBytes(file, previous);
        EXPECT_EQ(RunChild(c.settings, file), c.told);
        const auto files = Snapshot(dir_);
        ASSERT_EQ(files.size(), 1u) << "a new file was left behind";
        EXPECT_TRUE(files.begin()->second == c.left);
    }
}

// "Save Picture As…" asked to end in its last step (SIGTERM, as the end of a session sends it, from
// a thread that holds nothing back) ends the program only once the new picture is in place, and
// leaves nothing beside it. A program that answers the signal with a handler of its own keeps that
// answer, and its save goes on.
TEST_F(PictureCommands, ASaveAskedToEndLeavesNothingBehind)
{
    const fs::path file = dir_ / "x.png";
    SetFields({{Control_Panel->EditAlfa, "20"}, {Control_Panel->EditBeta, "30"}});
    Control_Panel->Start_Button->Click();
    const std::string picture = Bytes(EncodePng(Picture()));
    const std::string interrupted = "ORTHOPLOT_KILL=rename,ORTHOPLOT_KILL_SIGNAL=TERM,ORTHOPLOT_KILL_FROM=thread";
    const struct {
        int handles;
        std::string told;
    } cases[] = {
        {0, "killed by: " + std::to_string(SIGTERM) + "\n"},
        {SIGTERM, "saved: 1\nhandled: " + std::to_string(SIGTERM) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handles ? "with a handler of the program's own" : "by default");
        WriteBytes(file, "the user's previous picture");
        EXPECT_EQ(RunChild(interrupted, file, c.handles), c.told);
        const auto files = Snapshot(dir_);
        ASSERT_EQ(files.size(), 1u) << "a new file was left behind";
        EXPECT_TRUE(files.begin()->second == picture);
    }
}
