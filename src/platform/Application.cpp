#include "Application.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include "Display.h"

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

// While the toolkit opens its display, its messages are held back: a failure there is told in
// the program's one line instead of the toolkit's advice and an abort.
std::string ProgramName;
std::string DisplaysTried;
std::vector<std::pair<QtMsgType, QString>> HeldMessages;

bool OpeningDisplay = false;

void SayNoDisplay()
{
    std::fprintf(stderr, "%s: %s\n", ProgramName.c_str(), NoDisplayMessage(DisplaysTried).c_str());
    std::fflush(stderr);
}

void HoldToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        SayNoDisplay();
        _exit(1);
    }
    HeldMessages.emplace_back(type, message);
}

// The toolkit may also end the process itself when its display connection breaks while it opens.
void EndedWhileOpeningDisplay()
{
    if (OpeningDisplay)
        SayNoDisplay();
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
    FTitle = TitleFromPath(argc > 0 && argv[0] ? argv[0] : "");
    if (headless) {
        setenv("QT_QPA_PLATFORM", "minimal", 1);
        qInstallMessageHandler(DropToolkitMessages);
        FQt = std::make_unique<GuardedApplication>(argc, argv);
    } else {
        DisplayProbe display;
        ProgramName = argc > 0 && argv[0] ? std::string(argv[0]).substr(std::string(argv[0]).find_last_of('/') + 1) : "";
        DisplaysTried = display.Tried() + (display.Tried().empty() ? "" : "; ") + "platform \"" +
                        display.Chosen() + "\": the toolkit could not open it";
        const QtMessageHandler previous = qInstallMessageHandler(HoldToolkitMessages);
        std::atexit(EndedWhileOpeningDisplay);
        OpeningDisplay = true;
        FQt = std::make_unique<GuardedApplication>(argc, argv);
        OpeningDisplay = false;
        qInstallMessageHandler(previous);
        display.Release();
        for (const auto& [type, message] : HeldMessages)
            qt_message_output(type, QMessageLogContext(), message);
        HeldMessages.clear();
    }
    FQt->setQuitOnLastWindowClosed(false);
    // The stored fonts name faces of another desktop; each is replaced by the nearest plain sans
    // face here (a symbol-encoded face would turn the notice sign into another glyph).
    const QStringList sans = {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
    for (const char* face : {"MS Sans Serif", "Small Fonts", "Symbol"})
        QFont::insertSubstitutions(QString::fromLatin1(face), sans);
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
