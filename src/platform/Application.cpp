#include "Application.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include <X11/Xlib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>

TApplication* Application = nullptr;

namespace {

// An error that escapes any other event handler of the toolkit still reaches the error display
// instead of ending the event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (Application)
                Application->HandleException(error);
            return false;
        }
    }
};

std::string PlatformName()
{
    const char* name = std::getenv("QT_QPA_PLATFORM");
    return name ? name : "";
}

// The X display must answer before the toolkit is opened, which would otherwise abort.
void RequireDisplay()
{
    const std::string platform = PlatformName();
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        throw Exception("cannot open a display: DISPLAY is not set");
    Display* connection = XOpenDisplay(display);
    if (!connection)
        throw Exception(std::string("cannot open display \"") + display + "\"");
    XCloseDisplay(connection);
}

// A headless application keeps the toolkit's own diagnostics off the error stream, which carries
// only the program's messages.
void DropToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv, bool headless) : FHeadless(headless)
{
    if (headless) {
        setenv("QT_QPA_PLATFORM", "minimal", 1);
        qInstallMessageHandler(DropToolkitMessages);
    } else
        RequireDisplay();
    FQt = std::make_unique<GuardedApplication>(argc, argv);
    FQt->setQuitOnLastWindowClosed(false);
    // The stored fonts name faces of another desktop; each is replaced by the nearest plain sans
    // face here (a symbol-encoded face would turn the notice sign into another glyph).
    const QStringList sans = {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
    for (const char* face : {"MS Sans Serif", "Small Fonts", "Symbol"})
        QFont::insertSubstitutions(QString::fromLatin1(face), sans);
    FTitle = TitleFromPath(argc > 0 && argv[0] ? argv[0] : "");
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    FQt.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::FinishCreation(TForm* form)
{
    FForms.push_back(form);
    form->AfterConstruction();
    if (!FMainForm)
        FMainForm = form;
}

int TApplication::Run()
{
    if (FTerminated)
        return 0;
    return FQt->exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

// The quit request: running handlers finish, then the event loop ends with 0.
void TApplication::Terminate()
{
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TApplication::Halt(int exitCode)
{
    std::fflush(nullptr);
    std::exit(exitCode);
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TApplication::HandleException(const std::exception& error)
{
    const std::string message = DisplayedMessage(error.what());
    if (OnException) {
        OnException(message);
        return;
    }
    if (FHeadless) {
        std::cerr << FTitle << ": " << message << '\n';
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(FTitle.data(), static_cast<qsizetype>(FTitle.size())),
                    QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::string TApplication::DisplayedMessage(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string TApplication::TitleFromPath(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return name;
}

const std::vector<TForm*>& TApplication::Forms() const { return FForms; }

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        TForm* form = FForms.back();
        FForms.pop_back();
        delete form;
    }
    FMainForm = nullptr;
    FTerminated = false;
}
