// What every platform's application object does alike: the forms it owns, the main-window rule,
// handlers and their errors, the title.
#include "Application.h"

#include <cctype>

TApplication* Application = nullptr;

void TApplication::Initialize() {}

void TApplication::FinishCreation(TForm* form)
{
    FForms.push_back(form);
    form->AfterConstruction();
    if (!FMainForm)
        FMainForm = form;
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
        ShowError(message);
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
