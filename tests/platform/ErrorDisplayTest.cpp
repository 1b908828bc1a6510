// The default error display: an error that leaves a handler is shown in a modal box and the
// event loop carries on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "TestSupport.h"
#include "numbers/Exceptions.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "panel/PanelFields.h"
#include "platform/Application.h"

// Tables check the text and the title that errors are shown with; then two tests let an exception
// leave a handler, once from a click inside the running event loop and once while a form is
// created. Application->OnException decides where the message goes: null brings up the message
// box, a function receives the text instead.
TEST(ErrorDisplay, FullStopFollowsMessagesEndingAfterThePoint)
{
    // The last character decides by its place in ASCII: '2' is 50, above 46 for '.', so "Error 42"
    // gains a full stop, while ',' is 44 and gains none. An empty message stays empty.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Error 42", "Error 42."},
        {"Ends with a point.", "Ends with a point."},
        {"Ends with a comma,", "Ends with a comma,"},
        {"Question?", "Question?."}, // '?' sorts after '.'
        {"Dash-", "Dash-"},          // '-' sorts before '.'
        {"Slash/", "Slash/."},       // '/' sorts right after '.'
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayedMessage(c.message), c.shown) << c.message;
}

// Only the last extension goes, and only the first letter is a capital: "/opt/Ortho.Plot.bin"
// loses its folder and ".bin", and "Ortho.Plot" becomes "Ortho.plot".
TEST(ErrorDisplay, TitleIsTheFileNameWithoutFolderAndExtension)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"orthoplot", "Orthoplot"},
        {"/usr/local/bin/orthoplot", "Orthoplot"},
        {"./ORTHOPLOT.EXE", "Orthoplot"},
        {"/opt/Ortho.Plot.bin", "Ortho.plot"},
        {"bin/orthoplot-render", "Orthoplot-render"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TApplication::TitleFromPath(c.path), c.title) << c.path;
}

TEST_F(ProgramTest, HandlerErrorIsShownInStopBoxAndTheLoopCarriesOn)
{
    Application->OnException = nullptr; // the real message box
    // Stays 0 if the exception leaves the handler at the raise, before the increment.
    int handlerRanToEnd = 0;
    Control_Panel->Start_Button->OnClick = [&](TObject*) {
        RaiseZeroDivide();
        ++handlerRanToEnd;
    };
    QString caption, text;
    // Starts at a value the test does not expect, as does the modality, so a box that never
    // appeared fails the checks.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::StandardButtons buttons;
    // The box is modal: inspect and close it from a timer while it waits.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer repeats because ticks may come before the box is up; those do nothing.
        if (!box)
            return;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modality = box->windowModality();
        buttons = box->standardButtons();
        // Comes last, since it closes the box that the lines above read. Ok is the only button, so
        // Qt lets Escape press it.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    closer.start();

    bool loopRanOn = false;
    // A zero timer waits for the event loop, so the click happens inside Run.
    QTimer::singleShot(0, [&] { Control_Panel->Start_Button->Click(); });
    QTimer::singleShot(50, [&] {
        loopRanOn = true;
        // Lets Run return.
        Application->Terminate();
    });
    EXPECT_EQ(Application->Run(), 0);

    EXPECT_EQ(handlerRanToEnd, 0);
    EXPECT_TRUE(loopRanOn);
    EXPECT_EQ(caption.toStdString(), Application->Title());
    EXPECT_EQ(text.toStdString(), "Floating point division by zero.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST_F(ProgramTest, ErrorInCreationHandlerStillShowsTheForm)
{
    std::vector<std::string> shown;
    Application->OnException = [&](const std::string& message) { shown.push_back(message); };
    struct FailingForm : TForm {
        FailingForm() : TForm(Description())
        {
            // Set in the constructor, so the handler is in place before the creation event can
            // fire.
            OnCreate = [](TObject*) { throw Exception("Creation failed"); };
        }
        static const TFormDescription& Description()
        {
            // Static, because the function returns a reference to it.
            static const TFormDescription d = {"FailingForm",         "Failing", 0,    0, 100, 100,
                                               {"MS Sans Serif", 10}, false,     true, {}};
            return d;
        }
    };
    FailingForm* form = nullptr;
    Application->CreateForm(form);
    // Stops the test here if no form was assigned, as the next line dereferences it.
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    // Exactly one report, which already carries the added full stop.
    EXPECT_EQ(shown, std::vector<std::string>{"Creation failed."});
    // A form created later does not take over as the main form.
    EXPECT_EQ(Application->MainForm(), Draw3D);
}
