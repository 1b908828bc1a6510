/*
 * Lists the windows of an X display, takes pictures of them, covers them and asks them to close,
 * over one Xlib connection held by Desktop. TopWindows passes each child of the root to Look,
 * which reads its size, place and names, the names through Property. Protocol errors reach a
 * callback, not the caller, so NoteError keeps the code in LastErrorCode, shared by the whole
 * process; the methods that test it clear it first. A window that vanishes during Look is left
 * out, while Grab, CoverFor and RequestClose throw Failure.
 */
#include "Desktop.h"

#include <thread>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include "Processes.h"

namespace {

// The last protocol error, e.g. BadWindow for a window that has just gone away; the calls that
// can meet one test it after a sync.
int LastErrorCode = 0;

// Xlib's default handler would end the process; returning lets the caller decide. A later error
// overwrites an earlier one.
int NoteError(Display*, XErrorEvent* event)
{
    LastErrorCode = event->error_code;
    return 0;
}

// A lost connection (the X server died) ends the test; the children go with it.
int ConnectionLost(Display*)
{
    // Xlib does not let the program go on after this handler, and _Exit runs no destructors, so
    // the children must be stopped here.
    std::fprintf(stderr, "e2e: FAILED: the connection to the X server was lost\n");
    StopAll();
    std::_Exit(1);
}

// One colour channel of an X pixel, scaled to 0..255 from the visual's mask.
std::uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no lowest set bit, and the search for one below would not end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long max = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    // Adding half of max rounds to the nearest value. With the mask 0xF800, shift is 11 and max
    // 31; a channel value of 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>(max == 255 ? value : (value * 255 + max / 2) / max);
}

} // namespace

// The _NET_WM_NAME text goes before WM_NAME. A name that is set but empty still counts as a name.
std::string TopWindow::Caption() const
{
    if (netWmName)
        return *netWmName;
    if (wmName)
        return *wmName;
    return "(no name)";
}

std::string TopWindow::Describe() const
{
    // A long caption is cut to fit the buffer; snprintf still ends the text with a null.
    char text[160];
    std::snprintf(text, sizeof text, "0x%lx \"%s\" client %dx%d at %d,%d, %s", id, Caption().c_str(), width, height, x,
                  y, viewable ? "shown" : "not shown");
    return text;
}

Desktop::Desktop(const std::string& displayName)
{
    FDisplay = XOpenDisplay(displayName.c_str());
    if (!FDisplay)
        throw Failure("cannot open X display " + displayName);
    // Both handlers apply to the whole process, not to this connection alone.
    XSetErrorHandler(NoteError);
    XSetIOErrorHandler(ConnectionLost);
    FRoot = DefaultRootWindow(FDisplay);
    // False makes the server create an atom that nobody has used yet, so these are valid even
    // before any other program has started.
    FWmProtocols = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
    FWmDeleteWindow = XInternAtom(FDisplay, "WM_DELETE_WINDOW", False);
    FNetWmName = XInternAtom(FDisplay, "_NET_WM_NAME", False);
    FUtf8String = XInternAtom(FDisplay, "UTF8_STRING", False);
}

Desktop::~Desktop()
{
    if (FDisplay)
        XCloseDisplay(FDisplay);
}

std::optional<std::string> Desktop::Property(Window window, Atom property, Atom* type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    LastErrorCode = 0;
    // The length is in 32-bit units, so at most 16384 bytes are read. The call waits for the
    // server's reply, so an error is noted before it returns and no sync is needed.
    const int result = XGetWindowProperty(FDisplay, window, property, 0, 4096, False, AnyPropertyType, &actualType,
                                          &format, &count, &after, &data);
    std::optional<std::string> value;
    // A missing property also reports Success, but with the type None. Only 8-bit data is taken as
    // text; for another format the caller gets no value but still learns the type.
    if (result == Success && LastErrorCode == 0 && actualType != None && format == 8)
        value = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (type)
        *type = actualType;
    return value;
}

std::optional<TopWindow> Desktop::Look(Window window)
{
    LastErrorCode = 0;
    XWindowAttributes attributes{};
    const Status ok = XGetWindowAttributes(FDisplay, window, &attributes);
    XSync(FDisplay, False);
    if (!ok || LastErrorCode != 0)
        return std::nullopt;

    TopWindow top;
    top.id = window;
    top.width = attributes.width;
    top.height = attributes.height;
    top.viewable = attributes.map_state == IsViewable;
    Window child = 0;
    // Translating the window's own origin to the root gives its place on the screen even when it
    // sits inside a window manager's frame.
    if (!XTranslateCoordinates(FDisplay, window, FRoot, 0, 0, &top.x, &top.y, &child))
        return std::nullopt;

    Atom type = None;
    top.wmName = Property(window, XA_WM_NAME, &type);
    if (type != None) {
        char* name = XGetAtomName(FDisplay, type);
        top.wmNameType = name ? name : "?";
        if (name)
            XFree(name);
    }
    Atom netType = None;
    top.netWmName = Property(window, FNetWmName, &netType);
    // A name of the wrong type is kept but marked, so that it shows up in the caption.
    if (top.netWmName && netType != FUtf8String)
        top.netWmName = "(not UTF8_STRING) " + *top.netWmName;
    XSync(FDisplay, False);
    // Property clears the error code on entry, so this speaks for the last lookup; a window
    // destroyed earlier fails that one as well.
    if (LastErrorCode != 0)
        return std::nullopt;
    return top;
}

std::vector<TopWindow> Desktop::TopWindows()
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<TopWindow> windows;
    if (!XQueryTree(FDisplay, FRoot, &root, &parent, &children, &count))
        return windows;
    // A window can go away between the query and Look; it is then skipped. Windows that are not
    // shown are included, with viewable false.
    for (unsigned int i = 0; i < count; ++i)
        if (auto window = Look(children[i]))
            windows.push_back(*window);
    if (children)
        XFree(children);
    return windows;
}

Picture Desktop::Grab(Window window, int width, int height)
{
    XWindowAttributes attributes{};
    LastErrorCode = 0;
    if (!XGetWindowAttributes(FDisplay, window, &attributes) || LastErrorCode != 0)
        throw Failure("cannot read the window's attributes for a screenshot");
    // The rectangle must lie inside the window and the window must be viewable, otherwise the
    // server answers BadMatch and this ends in a Failure.
    XImage* image = XGetImage(FDisplay, window, 0, 0, width, height, AllPlanes, ZPixmap);
    XSync(FDisplay, False);
    if (!image || LastErrorCode != 0) {
        if (image)
            XDestroyImage(image);
        throw Failure("XGetImage failed on window (X error " + std::to_string(LastErrorCode) + ")");
    }
    // The colour masks belong to the window's visual, so Channel can handle different pixel
    // layouts.
    const Visual* visual = attributes.visual;
    Picture picture(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            picture.at(column, row) = {Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
                                       Channel(pixel, visual->blue_mask)};
        }
    XDestroyImage(image);
    return picture;
}

bool Desktop::TakesDeleteRequest(Window window)
{
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    // A window without the property gives 0 here, leaving nothing to free and the answer false.
    if (XGetWMProtocols(FDisplay, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            found |= protocols[i] == FWmDeleteWindow;
        XFree(protocols);
    }
    return found;
}

void Desktop::CoverFor(int x, int y, int width, int height, std::chrono::milliseconds time)
{
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from moving or framing the cover, so it lies
    // exactly where asked.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(FDisplay, DefaultScreen(FDisplay));
    LastErrorCode = 0;
    const Window cover = XCreateWindow(FDisplay, DefaultRootWindow(FDisplay), x, y, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(FDisplay, cover);
    // Sends the buffered requests; without this the cover might not appear until after the sleep.
    // The calling thread is blocked for the whole time.
    XSync(FDisplay, False);
    std::this_thread::sleep_for(time);
    XDestroyWindow(FDisplay, cover);
    XSync(FDisplay, False);
    // Tested only after the cover is destroyed, so a failure does not leave it on the screen.
    if (LastErrorCode != 0)
        throw Failure("covering the screen with a window failed (X error " + std::to_string(LastErrorCode) + ")");
}

void Desktop::RequestClose(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = FWmProtocols;
    event.xclient.format = 32;
    // The message carries the protocol's atom first and a time second, as 32-bit items.
    event.xclient.data.l[0] = static_cast<long>(FWmDeleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    LastErrorCode = 0;
    // With an empty event mask the server delivers the event to the client that created the
    // window. This only asks: on return the window may still be open, and an error means the
    // message could not be sent.
    XSendEvent(FDisplay, window, False, NoEventMask, &event);
    XSync(FDisplay, False);
    if (LastErrorCode != 0)
        throw Failure("sending WM_DELETE_WINDOW failed (X error " + std::to_string(LastErrorCode) + ")");
}
