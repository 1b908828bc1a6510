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

#include "platforms/web/Page.h"
#include "platforms/web/WebPlatform.h"

namespace {

// The handlers that the user's input is running, innermost last: whether each has begun a drawing
// that is not done yet. An error that leaves such a handler ends its drawing.
std::vector<bool> Drawing;

// A text event's text, as the field holds it now.
std::string EventText()
{
    std::string text(static_cast<std::size_t>(orthoplot_event_text_length()), '\0');
    orthoplot_event_text(text.data());
    return text;
}

std::string ParameterPart(int index, int part)
{
    std::string text(static_cast<std::size_t>(orthoplot_parameter_size(index, part)), '\0');
    orthoplot_parameter_copy(index, part, text.data());
    return text;
}

// Dispatches one event of the user's input.
void Dispatch(TPageEvent kind, int id)
{
    if (kind == TPageEvent::Text) {
        std::string text = EventText();
        if (TControl* control = ControlOfId(id))
            control->TextChangedByUser(text);
        return;
    }
    if (kind == TPageEvent::Timer) {
        if (TTimer* timer = TimerOfId(id))
            timer->Fire();
        return;
    }
    TControl* control = ControlOfId(id);
    if (!control || !Application)
        return;
    if (kind == TPageEvent::Close && control->Kind() == TControlKind::Form)
        static_cast<TForm*>(control)->Close();
    else if (kind == TPageEvent::Click && control->Kind() == TControlKind::Button)
        static_cast<TButton*>(control)->Click();
    else if (kind == TPageEvent::Exit && control->Kind() == TControlKind::Edit)
        static_cast<TEdit*>(control)->Exited();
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
        Drawing.push_back(false);
        Dispatch(kind, id);
        Drawing.pop_back();
    }
}

} // namespace

namespace Platform {

void Open(int&, char**) {}

// The program has ended: the page says so.
void Close() { orthoplot_ended(Application ? Application->Title().c_str() : ""); }

int Run()
{
    while (!Application->Terminated()) {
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
    orthoplot_ended(Application ? Application->Title().c_str() : "");
    for (;;)
        orthoplot_wait_input();
}

// The browser downloads it, as the page's own "Save picture" does.
void OfferFile(const TFileOffer& offer)
{
    orthoplot_offer_file(offer.Name.c_str(), reinterpret_cast<const std::uint8_t*>(offer.Bytes.data()),
                         static_cast<int>(offer.Bytes.size()), offer.MediaType.c_str());
}

void Announce(const std::string& text) { orthoplot_announce(text.c_str()); }

void ShowError(const std::string& title, const std::string& message)
{
    if (!Drawing.empty() && Drawing.back()) {
        Drawing.back() = false;
        orthoplot_drawing(1, message.c_str());
    }
    PaintExposedImages();
    orthoplot_show_error(title.c_str(), message.c_str());
}

} // namespace Platform

std::vector<std::pair<std::string, std::string>> PageParameters()
{
    std::vector<std::pair<std::string, std::string>> parameters;
    for (int i = 0; orthoplot_parameter_size(i, 0) >= 0; ++i)
        parameters.emplace_back(ParameterPart(i, 0), ParameterPart(i, 1));
    return parameters;
}

void ReplacePageParameters(const std::vector<std::pair<std::string, std::string>>& texts,
                           const std::vector<std::string>& flags)
{
    std::vector<const char*> names, values;
    for (const auto& [name, text] : texts) {
        names.push_back(name.c_str());
        values.push_back(text.c_str());
    }
    for (const std::string& flag : flags) {
        names.push_back(flag.c_str());
        values.push_back(nullptr);
    }
    orthoplot_replace_parameters(names.data(), values.data(), static_cast<int>(names.size()));
}

void DrawingStarted()
{
    if (!Drawing.empty())
        Drawing.back() = true;
    orthoplot_drawing(0, "");
}

void DrawingEnded()
{
    if (!Drawing.empty())
        Drawing.back() = false;
    orthoplot_drawing(1, "");
}

void ShowPageSoFar()
{
    orthoplot_yield();
    PaintExposedImages();
}

void PostClick(TButton& button)
{
    if (button.Peer())
        orthoplot_post(static_cast<int>(TPageEvent::Click), button.Peer()->Id);
}

namespace {

// Every timer with a counterpart, by its number; a gone one leaves nullptr.
std::vector<TTimer*> TimersById = {nullptr};

} // namespace

TTimer* TimerOfId(int id)
{
    return id > 0 && static_cast<std::size_t>(id) < TimersById.size() ? TimersById[static_cast<std::size_t>(id)]
                                                                      : nullptr;
}

namespace Platform {

void CreateTimer(TTimer& timer)
{
    auto* peer = new TTimerPeer;
    peer->Id = static_cast<int>(TimersById.size());
    TimersById.push_back(&timer);
    timer.SetPeer(peer);
}

void DestroyTimer(TTimer& timer)
{
    TTimerPeer* peer = timer.Peer();
    if (!peer)
        return;
    orthoplot_timer(peer->Id, 0, 0);
    TimersById[static_cast<std::size_t>(peer->Id)] = nullptr;
    delete peer;
    timer.SetPeer(nullptr);
}

void SetTimer(TTimer& timer)
{
    orthoplot_timer(timer.Peer()->Id, static_cast<int>(timer.Interval()), timer.Enabled() ? 1 : 0);
}

} // namespace Platform
