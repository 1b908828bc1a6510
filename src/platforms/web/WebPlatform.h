// The web platform: each form and control is a page element, the image control a canvas. The
// controls' and timers' counterparts, the platform's state, the page's script that it calls, and
// what its own sources share; nothing outside src/platforms/web includes it (the page's entry
// includes Page.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Application.h"
#include "platform/Forms.h"

// A control's counterpart on the page: the number by which the page's script knows its element.
// An image control also keeps the picture as the canvas holds it (4 bytes a pixel, red first) and
// the bitmap's rows as they were when last shown, to find what changed.
struct TControlPeer {
    int Id = 0;
    std::unique_ptr<std::uint8_t[]> Rgba;
    std::unique_ptr<std::uint8_t[]> Shown;
    std::int32_t ShownWidth = 0, ShownHeight = 0;
    // The rectangles of one paint, kept so that a repaint allocates nothing once it has run.
    std::vector<std::int32_t> Rects;
    // The canvas must be painted whole at the next chance: it was shown, or it is new.
    bool Exposed = true;
};

// A timer's counterpart on the page: the number by which the page's script knows it.
struct TTimerPeer {
    int Id = 0;
};

// What the page's script knows by number: each item under the next number from 1 on, for good; a
// gone one leaves nullptr.
template <class T>
class TNumbered {
public:
    // Keeps the item under the next number, and gives the number.
    int Add(T& item)
    {
        FItems.push_back(&item);
        return static_cast<int>(FItems.size() - 1);
    }
    void Remove(int id) { FItems[static_cast<std::size_t>(id)] = nullptr; }
    // The item of the number, or nullptr once it is gone.
    T* Of(int id) const
    {
        return id > 0 && static_cast<std::size_t>(id) < FItems.size() ? FItems[static_cast<std::size_t>(id)] : nullptr;
    }
    // Every item that has had a number, by number.
    std::span<T* const> All() const { return FItems; }

private:
    std::vector<T*> FItems = {nullptr};
};

// The platform's state, for the page's life.
struct TWebPlatform {
    // The application that the platform serves, from Open to Close.
    TApplication* Application = nullptr;
    // Every control with a counterpart, by the number of its element.
    TNumbered<TControl> Controls;
    // Every timer with a counterpart, by its number.
    TNumbered<TTimer> Timers;
    // The handlers that the user's input is running, innermost last: whether each has begun a
    // drawing that is not done yet. An error that leaves such a handler ends its drawing.
    std::vector<bool> Drawing;
};
TWebPlatform& WebPlatform();

// Paints every image control that was exposed since it was last painted, as the window system
// paints newly shown windows before the browser shows the page again.
void PaintExposedImages();

// The window frame around a form's client area, as the page's style sheet (Page.css) draws it: a
// border and a title bar.
inline constexpr std::int32_t FrameBorder = 4;
inline constexpr std::int32_t FrameCaption = 19;

// The page's script (script/Imports.js and the parts it hands the work to): the elements, the
// queue of the user's input, and the waits in which the browser gets its turn. Texts pass as
// bytes, one character each (Latin-1).
extern "C" {
void orthoplot_create(int id, int kind, int parentId, const char* name);
void orthoplot_destroy(int id);
void orthoplot_form_place(int id, int left, int top, int clientWidth, int clientHeight, int whiteBackground);
void orthoplot_bounds(int id, int left, int top, int width, int height);
void orthoplot_visible(int id, int visible);
void orthoplot_enabled(int id, int enabled);
void orthoplot_text(int id, const char* text, int length);
void orthoplot_font(int id, const char* name, int pixelHeight);
void orthoplot_tab_order(int formId, const int* ids, int count);
// The form hears the keys of TKey before its controls (it has a handler for them).
void orthoplot_take_keys(int formId);
// The image control's commands: buttons beside the picture, with these captions.
void orthoplot_commands(int imageId, const char* const* captions, int count);
// A timer: every `interval` milliseconds while `enabled`, a timer event for `id` (one at a time).
void orthoplot_timer(int id, int interval, int enabled);
// Downloads the bytes as a file of the name and media type.
void orthoplot_offer_file(const char* name, const std::uint8_t* bytes, int length, const char* mediaType);
// Says the text to those who do not see the page, politely.
void orthoplot_announce(const char* text);
void orthoplot_copy_text(const char* text, int length);
// Puts the pixels of the rectangles (left, top, width, height each) into the canvas.
void orthoplot_paint(int id, const std::uint8_t* rgba, int width, int height, const std::int32_t* rects, int count);

// The user's input, oldest first: the kind of the next event (0 when there is none) and the
// element (or timer) it concerns; a text event's text is then fetched by its length and a copy, a
// key's, a click's or a command's numbers by orthoplot_event_value (0: the key, the column or the
// command; 1: whether Shift was down, the row).
int orthoplot_next_event(int* id);
int orthoplot_event_value(int which);
int orthoplot_event_text_length();
void orthoplot_event_text(char* buffer);
void orthoplot_post(int kind, int id);

// Waits until there is input (the browser runs meanwhile).
void orthoplot_wait_input();
// Gives the browser one turn: it paints and collects input, then the program goes on.
void orthoplot_yield();
// Shows the error box and waits until the user closes it.
void orthoplot_show_error(const char* title, const char* message);
// The program has ended: the page says so.
void orthoplot_ended(const char* title);

// The address's parameters: the size of part 0 (name) or 1 (text) of parameter `index`, -1 past
// the last one; then a copy of it.
int orthoplot_parameter_size(int index, int part);
void orthoplot_parameter_copy(int index, int part, char* buffer);
// Replaces the address by one with `count` parameters: names[i]=texts[i], or names[i] alone where
// texts[i] is null.
void orthoplot_replace_parameters(const char* const* names, const char* const* texts, int count);

// A drawing began (state 0), or the last one that began ended (state 1): done when the message is
// empty, otherwise stopped by the error with that message.
void orthoplot_drawing(int state, const char* message);
}

// The kinds of the user's input. The page's script has the same numbers (ControlKind and
// PageEvent, which the build writes from TControlKind and this enumeration).
enum class TPageEvent {
    None = 0,
    Click = 1,
    Exit = 2,
    Text = 3,
    Close = 4,
    Key = 5,
    Mouse = 6,
    Command = 7,
    Timer = 8,
    EnterKey = 9
};
