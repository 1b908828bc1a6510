// The application object: form creation, the main window, the event loop and the default display
// of errors.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "files/FileKinds.h"
#include "platform/Forms.h"

// A file that the program offers the user to keep: the platform asks where (a desktop's Save As
// dialog, starting with the name and offering the one kind), or a browser downloads it under the
// name.
struct TFileOffer {
    std::string Title;     // of the dialog ("Save Trace")
    std::string BaseName;  // the name proposed, without its ending ("orthoplot-trace")
    const TFileKind* Kind; // its ending, its description in a dialog, its media type for a download
    std::string Bytes;

    std::string Name() const { return BaseName + Kind->Ending; }
};

class TApplication : public TObject, public THandlerRunner {
public:
    // Opens the platform (on the desktop, the toolkit on a display); throws std::runtime_error with
    // a readable message when it cannot be opened.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();

    // Creates a form of class T, owned by the application. The reference is set before the
    // form's construction starts, so that the form's own creation handler can use it. The first
    // form whose construction finishes becomes the main window.
    template <class T>
    void CreateForm(T*& reference)
    {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        T* form;
        try {
            form = new (memory) T();
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        FinishCreation(form);
    }

    // Runs the event loop until a quit request arrives; returns the exit code.
    int Run();
    // Dispatches every pending event, then returns.
    void ProcessMessages();
    // Posts a quit request: the event loop ends when control is back in it.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Ends the process at once with the given exit code.
    [[noreturn]] void Halt(int exitCode = 0);

    // Runs an event handler; an error that leaves it goes to the error display and the handler
    // is abandoned.
    void Dispatch(const TNotifyEvent& handler, TObject* sender) override;
    // The default display of errors: a modal message box with a stop icon and one OK button,
    // captioned with the title. OnException, when set, replaces it. An error's message is UTF-8
    // (the program's own messages are plain ASCII; a file name or a system's reason in one may be
    // in any script).
    void HandleException(const std::exception& error);
    std::function<void(const std::string& message)> OnException;

    // The application's title from the executable's path: the file name without folder and
    // extension, its first letter in upper case and every other letter in lower case.
    static std::string TitleFromPath(const std::string& path);
    const std::string& Title() const { return FTitle; }

    // Offers the file to the user (Platform::OfferFile); a file that cannot be kept is told in the
    // error display.
    void OfferFile(const TFileOffer& offer);
    // Says the text politely to those who follow the program with a screen reader (Platform::Announce).
    void Announce(const std::string& text);
    // Puts the text on the system's clipboard (Platform::CopyText).
    void CopyText(const std::string& text);

    TForm* MainForm() const { return FMainForm; }
    // The platform reports that a form's window was minimised or restored. Minimising the main
    // window minimises the whole application: the other shown forms vanish with it and come back
    // when it is restored. Another form minimised goes alone.
    void WindowMinimized(TForm& form, bool minimized);
    // Whether a form that is about to be shown waits for the minimised main window instead (the
    // platform asks before it shows a form's window): it is then shown when the main window is
    // restored.
    bool WaitsForMainWindow(TForm& form);
    // Every form, in the order of creation.
    const std::vector<TForm*>& Forms() const;
    // Frees every form, the latest first.
    void DestroyForms();

private:
    void FinishCreation(TForm* form);

    std::vector<TForm*> FForms;
    TForm* FMainForm = nullptr;
    std::vector<TForm*> FHiddenWithMain;
    bool FMainMinimized = false;
    std::string FTitle;
    bool FTerminated = false;
};
