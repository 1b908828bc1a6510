// The platform interface: every function that a platform implements, and nothing else. The
// program is written against the application object, forms, controls and bitmap of
// platform/Application.h, Forms.h, Controls.h and raster/Bitmap.h; those keep the whole state
// (texts, bounds, visibility, tab order, the pixels) and call these functions to show it. Each
// platform defines all of them once, in a folder of its own, and is chosen when a program is built
// (ORTHOPLOT_PLATFORM, from the list of cmake/Platforms.cmake):
//
//   platforms/headless/  nothing is shown (orthoplot-render, the core's tests): the smallest
//                        complete example
//   platforms/qt/        the desktop over Qt 6 Widgets (orthoplot)
//   platforms/web/       page elements and a canvas, through emscripten (the page)
//   platforms/win32/     native windows and controls (orthoplot.exe)
//
// Every platform's folder holds the same files: one for each group of functions below (its
// heading names the file), and <Name>Platform.h (HeadlessPlatform.h, QtPlatform.h...) with the
// platform's counterparts TControlPeer and TTimerPeer and its whole state, in one struct reached
// from one accessor. Files of a platform's own (its widgets, its window procedures) sit beside them.
//
// The other way round, a platform reports what the user or the window system did by calling:
//   TControl::TextChangedByUser      a field's text was edited
//   TButton::Click                   a button was clicked (runs OnClick through the error display)
//   TEdit::Exited                    the focus left a field for another control of its form
//   TForm::Close                     the user closed a window (the main window's close ends the loop)
//   TForm::Placed                    a window was moved or resized, by the program or the user
//   TApplication::WindowMinimized    a window was minimised or restored
//   TForm::KeyDown                   a key that the form hears before its controls was pressed
//   TImage::MouseDown                the picture was clicked
//   TImage::RunCommand               one of the picture's commands was chosen
//   TTimer::Fire                     a timer's interval has passed
//   TApplication::Dispatch           any other handler, whose error must reach the error display
// and it gives each control a counterpart of its own type TControlPeer (a widget, a page element)
// through TControl::SetPeer.
//
// This header names the object model's classes without including them, so that every file of the
// model can call the platform; a platform includes the model's headers itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TApplication;
class TControl;
class TForm;
class TImage;
class TTimer;
struct TFileOffer;
struct TFormDescription;
struct TFontDescription;

// A rectangle of the screen, in the coordinates of a form's Left and Top.
struct TScreenArea {
    std::int32_t Left, Top, Width, Height;
};

namespace Platform {

// --- The application: Application.cpp ------------------------------------------------------------

// Opens the platform for the application (on a desktop, the toolkit on a display), which it
// serves until Close: the platform reports to it and asks it (its title, its forms, its error
// display). Throws std::runtime_error with one readable line when that cannot be done.
void Open(TApplication& Application, int& argc, char** argv);
// Closes what Open opened, once every form is gone.
void Close();
// Waits for events and dispatches them until Application->Terminated(); returns the exit code.
int Run();
// Dispatches every event that is waiting, nested in the running handler, then returns.
void ProcessMessages();
// The quit request was posted: the event loop ends once control is back in it.
void Terminate();
// Ends the process at once with the exit code; output is already flushed.
[[noreturn]] void Halt(int exitCode);
// Shows the message in a modal box with a stop icon and one OK button, captioned with the title,
// and returns when the user has closed it. The message is UTF-8, which keeps the file names and
// the system's reasons that it may carry whole in any script; the title is the program's own text.
void ShowError(const std::string& title, const std::string& message);
// Says the text, politely, to those who follow the program with a screen reader (the page's live
// region); where the platform has no such place, nothing.
void Announce(const std::string& text);
// --- Forms and controls: Controls.cpp ------------------------------------------------------------

// Makes the control's counterpart, after its kind, name and parent are set; a form's is a window.
void CreatePeer(TControl& control);
// Takes the counterpart away; the control goes next.
void DestroyPeer(TControl& control);
// Reads a form's stored description before its controls are made: its font, its background and
// its window at the stored place and outer size. Reports the client area through TForm::Placed.
void DescribeForm(TForm& form, const TFormDescription& description);
// Puts the counterpart at the control's bounds in its parent's client area; a form's window at its
// Left and Top with a client area of ClientWidth by ClientHeight, reported through TForm::Placed.
void SetBounds(TControl& control);
// Shows or hides the counterpart as Visible() says; a form's window that is shown becomes active.
void SetVisible(TControl& control);
// The part of the screen that windows may take (less task bars and docks) on the screen that holds
// most of the form's window, or the main screen when none does. Nothing where there is no screen
// or the program does not place its windows (the page lays its forms out itself; on Wayland the
// compositor places them).
std::optional<TScreenArea> WorkArea(const TForm& form);
// Hides a shown form's window while the main window is minimised, or shows it again, without
// making it active and without changing Visible().
void KeepHidden(TForm& form, bool hidden);
// Enables or disables the counterpart as Enabled() says.
void SetEnabled(TControl& control);
// Shows the control's text: a form's caption, a button's or a static text's caption, a field's text.
void ShowText(TControl& control);
// Gives the control the stored font, or the nearest face that the platform has.
void SetFont(TControl& control, const TFontDescription& font);
// The keyboard tab order of a form's tab stops, first to last.
void SetTabOrder(TForm& form, const std::vector<TControl*>& stops);
// --- The picture: Picture.cpp --------------------------------------------------------------------

// Puts the image control's bitmap on the screen at once, before returning: at least the pixels of
// the rows asked for writing since the last repaint (TBitmap::TakeChangedRows).
void RepaintImage(TImage& image);
// Offers the image control's commands (TImage::Commands) beside the platform's own: in a desktop's
// context menu of the picture and on Ctrl with their keys while its window is active, as buttons
// beside the picture on the page. Called again whenever a command is added.
void ShowCommands(TImage& image);

// --- Files: Files.cpp ----------------------------------------------------------------------------

// Lets the user keep the file: a desktop asks for a name with its Save As dialog and replaces a
// file only once the new one is complete (a failure goes to the error display); a browser
// downloads it. Returns when that is done or the user cancelled.
void OfferFile(const TFileOffer& offer);
// Puts the text (the program's 8-bit characters) on the system's clipboard, where another program
// can paste it; where there is no clipboard, nothing.
void CopyText(const std::string& text);

// --- Timers: Timers.cpp --------------------------------------------------------------------------

// Makes the timer's counterpart, and takes it away.
void CreateTimer(TTimer& timer);
void DestroyTimer(TTimer& timer);
// Starts the timer afresh with its Interval while Enabled() holds, or stops it; each interval that
// passes is reported through TTimer::Fire from the event loop.
void SetTimer(TTimer& timer);

} // namespace Platform
