// The application on the desktop: the toolkit opened on a display, its event loop, and the
// message box that shows errors.
#include "platform/Application.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QThreadPool>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "platforms/qt/Display.h"
#include "platforms/qt/QtPlatform.h"
#include "platforms/qt/Widgets.h"

namespace {

// The keys that a form hears before its controls; Left, Right, Home and End stay a field's own.
// The key a form may hear before its controls: with Ctrl, plus and minus (the text's size); else
// Left, Right, Page Up, Page Down, Home and End.
std::optional<TKey> FormKeyOf(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (event.modifiers() & Qt::ControlModifier)
        switch (event.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: return TKey::Larger;
        case Qt::Key_Minus: return TKey::Smaller;
        default: return std::nullopt;
        }
    switch (event.key()) {
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Right: return TKey::Right;
    case Qt::Key_PageUp: return TKey::PageUp;
    case Qt::Key_PageDown: return TKey::PageDown;
    case Qt::Key_Home: return TKey::Home;
    case Qt::Key_End: return TKey::End;
    default: return std::nullopt;
    }
}

bool FormTakesKey(QObject* receiver, const QKeyEvent& event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    auto* form = widget ? dynamic_cast<TControlLink*>(widget->window()) : nullptr;
    if (!form || !form->Owner)
        return false;
    const std::optional<TKey> key = FormKeyOf(event);
    if (!key)
        return false;
    const bool fieldKey = *key == TKey::Left || *key == TKey::Right || *key == TKey::Home || *key == TKey::End;
    if (fieldKey && qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return false;
    return static_cast<TForm*>(form->Owner)->KeyDown(*key, event.modifiers() & Qt::ShiftModifier);
}

// An error that escapes any other event handler of the toolkit still reaches the error display
// instead of ending the event loop.
class TGuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            if (event->type() == QEvent::KeyPress && FormTakesKey(receiver, *static_cast<QKeyEvent*>(event)))
                return true;
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (QtPlatform().Application)
                QtPlatform().Application->HandleException(error);
            return false;
        }
    }
};

void SayNoDisplay()
{
    const TQtPlatform& platform = QtPlatform();
    std::fprintf(stderr, "%s: %s\n", platform.ProgramName.c_str(), NoDisplayMessage(platform.DisplaysTried).c_str());
    std::fflush(stderr);
}

void HoldToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        SayNoDisplay();
        _exit(1);
    }
    QtPlatform().HeldMessages.emplace_back(type, message);
}

// The toolkit may also end the process itself when its display connection breaks while it opens.
void EndedWhileOpeningDisplay()
{
    if (QtPlatform().OpeningDisplay)
        SayNoDisplay();
}

} // namespace

TQtPlatform& QtPlatform()
{
    static TQtPlatform platform;
    return platform;
}

namespace Platform {

void Open(TApplication& application, int& argc, char** argv)
{
    TQtPlatform& platform = QtPlatform();
    platform.Application = &application;
    platform.Saves.Application = &application;
    {
        TDisplayProbe display;
        platform.ProgramName = argc > 0 && argv[0]
            ? std::string(argv[0]).substr(std::string(argv[0]).find_last_of('/') + 1)
            : "";
        platform.DisplaysTried = display.Tried() + (display.Tried().empty() ? "" : "; ") + "platform \"" +
            display.Chosen() + "\": the toolkit could not open it";
        // The picture is repainted a band of changed rows at a time, after every grid line: small
        // images, for which the X server's shared-memory transfer costs a round trip more than it
        // saves. The user's own choice stands.
        if (!std::getenv("QT_XCB_NO_MITSHM"))
            setenv("QT_XCB_NO_MITSHM", "1", 1);
        const QtMessageHandler previous = qInstallMessageHandler(HoldToolkitMessages);
        std::atexit(EndedWhileOpeningDisplay);
        platform.OpeningDisplay = true;
        platform.Toolkit = new TGuardedApplication(argc, argv);
        platform.OpeningDisplay = false;
        qInstallMessageHandler(previous);
        display.Release();
        for (const auto& [type, message] : platform.HeldMessages)
            qt_message_output(type, QMessageLogContext(), message);
        platform.HeldMessages.clear();
    }
    platform.Toolkit->setQuitOnLastWindowClosed(false);
    // The toolkit's own image work stays on one helper thread: the picture's updates are small,
    // and handing them to more threads costs more than it gains.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The stored fonts name faces of another desktop; each is replaced by the nearest plain sans
    // face here (a symbol-encoded face would turn the notice sign into another glyph).
    const QStringList sans = {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
    for (const char* face : {"MS Sans Serif", "Small Fonts", "Symbol"})
        QFont::insertSubstitutions(QString::fromLatin1(face), sans);
}

void Close()
{
    TQtPlatform& platform = QtPlatform();
    delete platform.Toolkit;
    platform.Toolkit = nullptr;
    platform.Application = nullptr;
}

int Run() { return QtPlatform().Toolkit->exec(); }

void ProcessMessages() { QCoreApplication::processEvents(); }

// Running handlers finish, then the event loop ends with 0.
void Terminate() { QCoreApplication::exit(0); }

void Halt(int exitCode) { std::exit(exitCode); }

// The message box is application-modal: the other windows take no input while it is open.
void ShowError(const std::string& title, const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QStringOf(title), QString::fromStdString(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// Screen readers follow the widgets themselves: the texts are there to be read.
void Announce(const std::string&) {}

} // namespace Platform
