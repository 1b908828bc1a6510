// The windowed program's start, the same for every entry that shows windows (orthoplot on each
// desktop, the page): once the application has opened its platform, the floating-point
// environment is set, the application initialised and the control panel created, whose creation
// sets up the view window; the view's picture then offers the drawing inspector, the turn as an
// animation, and itself as vector graphics, and, while the panel is closed, the panel again.
//
// The program's shell: the two form references (Control_Panel, Draw3D) and the application object
// are the only globals, which the panel's handlers use; what else the program is made of it keeps
// in a TProgram, which the entry holds while the event loop runs, and wires the forms together
// here, once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TApplication;
class TInspector;
class TTurnProgress;

// The program's application object, which the panel's handlers use; set by StartProgram (or by an
// entry of its own that opens one without starting the whole program).
extern TApplication* Application;

struct TProgram {
    TInspector* Inspector = nullptr;       // made when it is first wanted
    TTurnProgress* TurnProgress = nullptr; // made when a turn is first saved
};

std::unique_ptr<TProgram> StartProgram(TApplication& application);

// The inspector, made hidden when it is first wanted.
TInspector& InspectorOf(TProgram& Program);
// Opens the inspector on the panel's drawing at step k (the last step when negative).
void OpenInspector(TProgram& Program, std::int64_t k = -1);
// The same at the step as typed (the page's address gives it), saying what was done with it.
void OpenInspector(TProgram& Program, const std::string& Step);

// The view's picture as SVG: the whole drawing of the values that the last Start read (up to its
// fault, when it ended in one).
std::string ViewSvg();
// Offers ViewSvg() to the user as a file.
void SaveViewSvg();
