// The application object: the forms it owns, the main-window rule, handlers and their errors, the
// title; the event loop, the quit request, the halt and the message box are the platform's.
#include "platform/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "numbers/Exceptions.h"
#include "platform/Platform.h"

TApplication::TApplication(int& argc, char** argv)
{
    // When the arguments are missing the title is derived from an empty path and is empty. It is
    // set before the platform opens.
    FTitle = TitleFromPath(argc > 0 && argv && argv[0] ? argv[0] : "");
    Platform::Open(*this, argc, argv);
}

TApplication::~TApplication()
{
    // The forms go first because each control's destructor still calls the platform to remove its
    // counterpart.
    DestroyForms();
    Platform::Close();
}

void TApplication::Initialize() {}

// A quit requested before the loop starts, for instance by a creation handler, makes this return 0
// without entering the loop.
int TApplication::Run() { return FTerminated ? 0 : Platform::Run(); }

void TApplication::ProcessMessages() { Platform::ProcessMessages(); }

void TApplication::Terminate()
{
    FTerminated = true;
    Platform::Terminate();
}

void TApplication::Halt(int exitCode)
{
    std::fflush(nullptr);
    Platform::Halt(exitCode);
}

void TApplication::OfferFile(const TFileOffer& offer) { Platform::OfferFile(offer); }

void TApplication::Announce(const std::string& text) { Platform::Announce(text); }

void TApplication::CopyText(const std::string& text) { Platform::CopyText(text); }

void TApplication::FinishCreation(TForm* form)
{
    FForms.push_back(form);
    // The runner must be in place before AfterConstruction, so that an error in the creation
    // handler reaches Dispatch. FMainForm is set afterwards: a form created inside the first
    // form's handler finishes earlier and becomes the main one.
    form->SetRunner(this);
    form->AfterConstruction();
    if (!FMainForm) {
        FMainForm = form;
        form->SetCloseAction([this] { Terminate(); });
    }
}

void TApplication::WindowMinimized(TForm& form, bool minimized)
{
    if (&form != FMainForm || minimized == FMainMinimized)
        return;
    FMainMinimized = minimized;
    if (minimized) {
        for (TForm* other : FForms)
            if (other != &form && other->Visible()) {
                Platform::KeepHidden(*other, true);
                FHiddenWithMain.push_back(other);
            }
    } else if (!minimized) {
        // The list is moved out and the flag is already false, so WaitsForMainWindow no longer
        // holds a form back while the windows return. Forms made invisible in the meantime stay
        // hidden.
        const std::vector<TForm*> hidden = std::move(FHiddenWithMain);
        FHiddenWithMain.clear();
        for (TForm* other : hidden)
            if (other->Visible())
                Platform::KeepHidden(*other, false);
    }
}

bool TApplication::WaitsForMainWindow(TForm& form)
{
    if (!FMainMinimized || &form == FMainForm)
        return false;
    // WindowMinimized may have listed the form already; the search keeps it from being listed
    // twice.
    if (std::find(FHiddenWithMain.begin(), FHiddenWithMain.end(), &form) == FHiddenWithMain.end())
        FHiddenWithMain.push_back(&form);
    return true;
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
    if (OnException)
        OnException(message);
    else
        Platform::ShowError(FTitle, message);
}

std::string TApplication::TitleFromPath(const std::string& path)
{
#ifdef _WIN32
    // Windows separates folders with a backslash as well as '/', and a drive from the rest with ':'.
    const char* const separators = "/\\:";
#else
    const char* const separators = "/";
#endif
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the name. "bin/orthoPLOT.v2.exe" becomes "Orthoplot.v2", since just the last ending goes.
    std::string name = path.substr(path.find_last_of(separators) + 1);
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
        // The form leaves the list before it is deleted, so Forms() does not hold a dangling
        // pointer while its destructor runs.
        FForms.pop_back();
        delete form;
    }
    FHiddenWithMain.clear();
    FMainMinimized = false;
    FMainForm = nullptr;
    FTerminated = false;
}
