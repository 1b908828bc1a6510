// The drawing inspector's window: it lays out what the inspector knows (inspector/Inspection.h)
// and forwards its buttons, keys and timer to it. It inspects the panel's drawing (read from the
// panel when it opens and when a Start ends) or a line of one's own typed into its fields or loaded
// by an example's button; the view shows the drawing's picture after its step, the window the
// segment's and the pixel's cards, a zoom around the pixel, the table of the segment's steps, the
// steps that wrote a pixel clicked in the view, and Predict's question and score.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inspector/Inspection.h"
#include "platform/Forms.h"

class TControl_Panel;
class TDraw3D;

class TInspector : public TForm {
public:
    TInspector();
    ~TInspector() override;

    // The panel whose drawing it steps through, and the view that shows it; before the first
    // Inspect.
    void Follow(TControl_Panel& Panel, TDraw3D& View);

    // Reads the panel afresh and shows its drawing at step k (the last step when k is negative,
    // clamped to the last otherwise).
    void Inspect(std::int64_t k = -1);
    // The same at the step as typed (the page's address): what was done with it is said, as for a
    // step typed into the step field.
    void InspectTyped(const std::string& Step);
    // A Start has ended: the drawing of the panel as it was read, at its last step.
    void DrawingEnded();
    // A click on the view's picture: the steps that wrote that pixel of the drawing.
    void PickPixel(TPoint Pixel);

    // What the window shows.
    const TInspection& Inspection() const { return FInspection; }
    std::int64_t Step() const { return FInspection.Step(); }
    int Segment() const { return FInspection.Segment(); }

    // Runs after each move made by hand (not while playing) and when Play stops: the page writes the
    // position into its address.
    TNotifyEvent OnMoved;

    TButton *FirstButton, *PreviousLineButton, *PreviousSegmentButton, *PreviousPixelButton, *NextPixelButton,
        *NextSegmentButton, *NextLineButton, *LastButton, *CopyTableButton, *SaveTraceButton;
    TEdit* StepField;
    TStaticText* StepCount;
    TButton *GoButton, *PlayButton;
    TEdit* SpeedField;
    TStaticText* SpeedUnitText;
    TButton* SpeedUnitButton;
    TButton *PredictButton, *KeptButton, *MovedButton;
    TStaticText* ScoreText;
    // The line of one's own: its ends' fields (C1, R1, C2, R2), Draw, the examples (one of each
    // class, then a point) and the way back to the drawing.
    std::vector<TEdit*> LineFields;
    TButton* DrawLineButton;
    std::vector<TButton*> ExampleButtons;
    TButton* DrawingButton;
    TImage* ZoomImage;
    TButton *ZoomInButton, *ZoomOutButton, *NextWriteButton;
    TStaticText *ZoomText, *WritesTitle, *TableTitle;
    std::vector<TStaticText*> SegmentLines, PixelLines, WritesLines, TableLines;
    TStaticText* StatusLine;

private:
    // Runs the action on the inspection, then shows where it is.
    void Act(const std::function<void()>& action);
    void Show();
    void ShowTimer();
    bool KeyPressed(TKey key, bool shift);
    void Closed();

    TInspection FInspection;
    std::unique_ptr<TTimer> FTimer;
    TControl_Panel* FPanel = nullptr;
    TDraw3D* FView = nullptr;
};
