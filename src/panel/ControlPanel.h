// The control panel: the whole input of the program, and the handlers that act on it.
#pragma once

#include <memory>

#include "drawing/SurfaceSweep.h"
#include "platform/Forms.h"

class TControl_Panel : public TForm {
public:
    TControl_Panel();

    TButton* Start_Button = nullptr;
    TButton* Exit_Button = nullptr;
    // "Projection": the horizontal and the vertical angle, in degrees.
    TStaticText* ProjectionHeading = nullptr;
    TStaticText* AlfaLabel = nullptr;
    TStaticText* BetaLabel = nullptr;
    TEdit* EditAlfa = nullptr;
    TEdit* EditBeta = nullptr;
    // "Scale": the picture window, u from EditX1 to EditX2 and v from EditY1 to EditY2, which the
    // panel derives (disabled).
    TStaticText* ScaleHeading = nullptr;
    TStaticText* ScaleXLabel = nullptr;
    TStaticText* ScaleYLabel = nullptr;
    TEdit* EditX1 = nullptr;
    TEdit* EditX2 = nullptr;
    TEdit* EditY1 = nullptr;
    TEdit* EditY2 = nullptr;
    // "Function limits": the rectangle of the (x, y) plane that is sampled.
    TStaticText* LimitsHeading = nullptr;
    TStaticText* LimitsXLabel = nullptr;
    TStaticText* LimitsYLabel = nullptr;
    TEdit* EditBoundX1 = nullptr;
    TEdit* EditBoundX2 = nullptr;
    TEdit* EditBoundY1 = nullptr;
    TEdit* EditBoundY2 = nullptr;
    // The notice line: the sign and the text.
    TStaticText* NoticeSign = nullptr;
    TStaticText* NoticeText = nullptr;

    // What every Start works on, nested ones included: the values read from the fields, the window
    // mapping and projection, the pen, the sweep's position and steps, a grid line's points.
    TSweepState Sweep;

    // What the program shows besides the view hears of the drawing here: the outermost running
    // Start's drawing has begun (the panel read), or has ended, done or stopped by a fault (which
    // the error display shows next). They must not fail.
    TNotifyEvent OnDrawingStarted;
    TNotifyEvent OnDrawingEnded;

    // "Start": reads the panel and draws the surface into the view, showing each grid line as it
    // is drawn and letting waiting input run after it.
    void DrawSurface(TObject* Sender);
    // "Exit": ends the program at once.
    void Exit(TObject* Sender);
    // Leaving EditX1, EditX2 or EditY1: derives the window's upper bound from the view's
    // proportions.
    void SetY2(TObject* Sender);
    // Creation: sets up the view window.
    void CreateView(TObject* Sender);

    // Whether a Start is drawing (nested ones included).
    bool Drawing() const { return FRunningSweeps > 0; }

private:
    // The Start's work: the panel read, the view shown, the surface swept.
    void Draw();
    void DrawingEnded();

    int FRunningSweeps = 0;
    // What the outermost sweep remembers of its grid, kept for the next Start.
    std::unique_ptr<TSweepMemory> FMemory;
};

// The one panel form.
extern TControl_Panel* Control_Panel;
