// The application object in a browser: the event loop waits for the user's input while the
// browser runs, and processing pending events gives the browser a turn and then dispatches what
// the user did meanwhile, nested in the running handler as on the desktop. Errors show in a modal
// box on the page.
#include "platform/Application.h"
#include "platform/Platform.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platforms/web/WebPlatform.h"

namespace {

// A text event's text, as the field holds it now.
std::string EventText()
{
    std::string text(static_cast<std::size_t>(orthoplot_event_text_length()), '\0');
    orthoplot_event_text(text.data());
    return text;
}

// Dispatches one event of the user's input.
void Dispatch(TPageEvent kind, int id)
{
    if (kind == TPageEvent::Text) {
        std::string text = EventText();
        if (TControl* control = WebPlatform().Controls.Of(id))
            control->TextChangedByUser(text);
        return;
    }
    if (kind == TPageEvent::Timer) {
        if (TTimer* timer = WebPlatform().Timers.Of(id))
            timer->Fire();
        return;
    }
    TControl* control = WebPlatform().Controls.Of(id);
    if (!control || !WebPlatform().Application)
        return;
    if (kind == TPageEvent::Close && control->Kind() == TControlKind::Form)
        static_cast<TForm*>(control)->Close();
    else if (kind == TPageEvent::Click && control->Kind() == TControlKind::Button)
        static_cast<TButton*>(control)->Click();
    else if (kind == TPageEvent::Exit && control->Kind() == TControlKind::Edit)
        static_cast<TEdit*>(control)->Exited();
    else if (kind == TPageEvent::EnterKey && control->Kind() == TControlKind::Edit)
        static_cast<TEdit*>(control)->EnterKeyPressed();
    else if (kind == TPageEvent::Key && control->Kind() == TControlKind::Form)
        static_cast<TForm*>(control)->KeyDown(static_cast<TKey>(orthoplot_event_value(0)), orthoplot_event_value(1));
    else if (kind == TPageEvent::Mouse && control->Kind() == TControlKind::Image)
        static_cast<TImage*>(control)->MouseDown(orthoplot_event_value(0), orthoplot_event_value(1));
    else if (kind == TPageEvent::Command && control->Kind() == TControlKind::Image)
        static_cast<TImage*>(control)->RunCommand(static_cast<std::size_t>(orthoplot_event_value(0)));
}

// Dispatches the user's input in the order it came, until none is left. A handler may process
// events itself and so take some of it.
void DispatchPending()
{
    int id = 0;
    for (;;) {
        const auto kind = static_cast<TPageEvent>(orthoplot_next_event(&id));
        if (kind == TPageEvent::None)
            return;
        std::vector<bool>& drawing = WebPlatform().Drawing;
        drawing.push_back(false);
        Dispatch(kind, id);
        drawing.pop_back();
    }
}

} // namespace

TWebPlatform& WebPlatform()
{
    static TWebPlatform platform;
    return platform;
}

namespace Platform {

void Open(TApplication& application, int&, char**) { WebPlatform().Application = &application; }

// The program has ended: the page says so.
void Close()
{
    TWebPlatform& platform = WebPlatform();
    orthoplot_ended(platform.Application ? platform.Application->Title().c_str() : "");
    platform.Application = nullptr;
}

int Run()
{
    while (!WebPlatform().Application->Terminated()) {
        PaintExposedImages();
        orthoplot_wait_input();
        DispatchPending();
    }
    return 0;
}

void ProcessMessages()
{
    PaintExposedImages();
    orthoplot_yield();
    DispatchPending();
}

void Terminate() {}

// A page cannot end its own process: the program stops here for good, and the page says that it
// has ended. Nothing returns to the handler or the event loop.
void Halt(int)
{
    const TApplication* application = WebPlatform().Application;
    orthoplot_ended(application ? application->Title().c_str() : "");
    for (;;)
        orthoplot_wait_input();
}

void Announce(const std::string& text) { orthoplot_announce(text.c_str()); }

void ShowError(const std::string& title, const std::string& message)
{
    std::vector<bool>& drawing = WebPlatform().Drawing;
    if (!drawing.empty() && drawing.back()) {
        drawing.back() = false;
        orthoplot_drawing(1, message.c_str());
    }
    PaintExposedImages();
    orthoplot_show_error(title.c_str(), message.c_str());
}

} // namespace Platform
