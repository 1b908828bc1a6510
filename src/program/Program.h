// The program's start, the same for every entry (orthoplot, orthoplot-render, the page): once the
// application has opened its platform, the floating-point environment is set, the application
// initialised and the control panel created, whose creation sets up the view window; the view's
// picture then offers the drawing inspector, the turn as an animation, and itself as vector
// graphics, and, while the panel is closed, the panel again.
#pragma once

class TApplication;

void StartProgram(TApplication& Application);
