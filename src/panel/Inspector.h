// The drawing inspector: a window that steps through the panel's drawing pixel by pixel. Its
// position is the step k, the number of pixel writes done so far (0 to the last step), and the
// segment in focus (the one of write k, or one that segment steps reached, which may draw
// nothing). The view shows the picture exactly as the drawing leaves it after k writes, worked out
// afresh for every position; the window shows the segment's and the pixel's cards, a zoom around
// the pixel, the steps that wrote a pixel clicked in the view, and a mode in which the student
// predicts each decided pixel before it is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"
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
    // A Start has ended: the drawing of the panel as it was read, at its last step.
    void DrawingEnded();

    std::int64_t Step() const { return FStep; }
    int Segment() const { return FSegment; }
    const TDrawingRecord& Record() const { return *FRecord; }
    // The picture after step k, as the view shows it.
    const TBitmap& Picture() const { return FPicture; }

    // Moves, as the buttons and keys do.
    void GoTo(std::int64_t k);
    void First();
    void Last();
    void NextPixel();
    void PreviousPixel();
    void NextSegment();
    void PreviousSegment();
    void NextLine();
    void PreviousLine();

    // The step typed into the step field, clamped to 0 ... last step, with a word when it was.
    void GoToTyped();
    // Play: steps on by pixels or segments at the speed typed, until Pause or the last step.
    void Play();
    void Pause();
    bool Playing() const;
    // One tick of Play.
    void Tick();

    // Predict mode: each decided pixel is asked for before it is shown.
    void SetPredicting(bool predicting);
    bool Predicting() const { return FPredicting; }
    // The pixel the student picks for the pending decision: true for the candidate that moves the
    // minor coordinate, false for the one that keeps it.
    void Choose(bool moved);
    bool Asking() const { return FAsking; }
    int Score() const { return FScore; }
    int Asked() const { return FAsked; }

    // The steps that wrote the pixel (a click in the view), and the next of them to go to.
    void PickPixel(TPoint Pixel);
    void GoToNextWrite();

    // The drawing as a trace (Trace.h), offered to the user to keep.
    void SaveTrace();

    void ZoomIn();
    void ZoomOut();
    int ZoomScale() const;

    // Runs after each move made by hand (not while playing) and when Play stops: the page writes the
    // position into its address.
    TNotifyEvent OnMoved;

    // The text of a control, by its name in the stored form (what a reader of the window sees).
    std::vector<std::string> SegmentCardLines() const;
    std::vector<std::string> PixelCardLines() const;
    std::string StatusText() const;

    TButton *FirstButton, *PreviousLineButton, *PreviousSegmentButton, *PreviousPixelButton, *NextPixelButton,
        *NextSegmentButton, *NextLineButton, *LastButton, *SaveTraceButton;
    TEdit* StepField;
    TStaticText* StepCount;
    TButton* PlayButton;
    TEdit* SpeedField;
    TButton* SpeedUnitButton;
    TButton *PredictButton, *KeptButton, *MovedButton;
    TStaticText* ScoreText;
    TImage* ZoomImage;
    TButton *ZoomInButton, *ZoomOutButton, *NextWriteButton;
    TStaticText *ZoomText, *WritesTitle;
    std::vector<TStaticText*> SegmentLines, PixelLines, WritesLines;
    TStaticText* StatusLine;

private:
    bool MoveToEndOfLine(int Line);
    void Show();
    void ShowCards();
    void ShowZoom();
    void ShowWrites();
    void SetStatus(const std::string& text);
    void Refresh(std::int64_t k);
    int SegmentOf(std::int64_t k) const;
    void MoveTo(std::int64_t k, int segment);
    bool KeyPressed(TKey key, bool shift);
    void Closed();

    std::unique_ptr<TDrawingRecord> FRecord;
    std::int64_t FStep = 0;
    int FSegment = -1;
    TBitmap FPicture;
    int FZoom = 2; // index into ZoomScales
    std::unique_ptr<TTimer> FTimer;
    bool FBySegments = false;
    bool FPredicting = false, FAsking = false;
    int FScore = 0, FAsked = 0;
    std::string FVerdict;
    TPoint FPicked{-1, -1};
    std::vector<std::int64_t> FPickedWrites;
    std::size_t FNextWrite = 0;
    TControl_Panel* FPanel = nullptr;
    TDraw3D* FView = nullptr;
};
