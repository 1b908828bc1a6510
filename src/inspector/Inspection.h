// The drawing inspector's model: what it knows and says, without a window. It inspects one of two
// records: the panel's drawing (recorded from the texts it was drawn from, which it keeps for the
// trace), or a line of one's own (two pixel ends, drawn by the same pixel line on a white picture
// of its own, the drawing's picture left as it is). Its position in each is the step k, the number
// of pixel writes done so far (0 to the last step), and the segment in focus (the one of write k,
// or one that a segment move reached, which may draw nothing). Every position is worked out afresh
// (the picture after k writes, the cards, the zoom, the table), so none depends on how it was
// reached. Beside the moves it keeps Play's speed, Predict's question, feedback and score, the
// writes of a picked pixel and the zoom's scale, and says in a status line what it did with what
// was typed. A window lays it out and forwards its buttons, keys and timer to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"
#include "drawing/PanelTexts.h"
#include "raster/Bitmap.h"

enum class TInspectionMode { Drawing, Lab };
enum class TPlayUnit { Pixels, Segments };

// A line of one's own that the lab loads with one button: one of each class 1 to 9, and a point.
struct TLabExample {
    const char* Name; // "Class 1" ... "Class 9", "Point"
    TPoint From, To;
};
std::span<const TLabExample> LabExamples();

// Play's speeds, in pixels or segments a second, and the speed it starts with.
inline constexpr std::int64_t SlowestSpeed = 1, FastestSpeed = 100000, StoredSpeed = 20;

class TInspection {
public:
    TInspection();

    // The panel's drawing of the texts, on a picture of Width by Height pixels, recorded afresh
    // and shown at step k (the last step when k is negative or past it): a new drawing, for which
    // Predict's feedback and score start again. The mode becomes the drawing's.
    void InspectDrawing(const TPanelTexts& Texts, std::int32_t Width, std::int32_t Height, std::int64_t k = -1);

    // A line of one's own from From to To: the lab's record and picture made afresh, shown at
    // step 0 with the line in focus. The mode becomes the lab's.
    void DrawLine(TPoint From, TPoint To);
    // The line whose ends' texts are typed (column and row of P, then of Q): each a whole number
    // of the 32-bit range; otherwise nothing changes and the status says which text is not.
    void DrawTypedLine(const std::array<std::string, 4>& Texts);
    // Back to the drawing at the position it had.
    void ShowDrawing();
    TInspectionMode Mode() const { return FMode; }

    // The record of the mode's, and the texts the drawing was drawn from.
    const TDrawingRecord& Record() const { return FMode == TInspectionMode::Lab ? FLab : FDrawing; }
    const TDrawingRecord& DrawingRecord() const { return FDrawing; }
    const TPanelTexts& DrawingTexts() const { return FTexts; }
    // The picture after step k of the mode's record, and the drawing's at its own step (which the
    // view shows, whatever the mode).
    const TBitmap& Picture() const { return FMode == TInspectionMode::Lab ? FLabPicture : FDrawingPicture; }
    const TBitmap& DrawingPicture() const { return FDrawingPicture; }
    std::int64_t Step() const { return At().Step; }
    int Segment() const { return At().Segment; }

    // Moves, as the buttons and keys make them. "Segment >" and "Line >" land on the first pixel of
    // the next segment or grid line (the step of its first write), "< Segment" and "< Line" on the
    // first pixel of the one before.
    void GoTo(std::int64_t k);
    void First();
    void Last();
    // In Predict, the next decided pixel is asked for before it is shown.
    void NextPixel();
    void PreviousPixel();
    void NextSegment();
    void PreviousSegment();
    void NextLine();
    void PreviousLine();
    // The step typed (into the step field, or the page's address): a sign and digits, blanks
    // around them; clamped to 0 ... last step, and said so when it was; a text that is no whole
    // number is said so and nothing moves.
    void GoToTyped(const std::string& Text);

    // Play: steps on at the speed typed, in the unit chosen, until Pause or the last step. A speed
    // outside 1 to 100000 is taken as the nearest of them and said so; a text that is no whole
    // number is said so and Play does not start. Whether it plays.
    bool Play(const std::string& SpeedText);
    void Pause();
    bool Playing() const { return FPlaying; }
    // How often Play moves, and one such move: as many pixels or segments as the speed asks for in
    // that time. Play stops at the end.
    std::uint32_t PlayInterval() const;
    void Tick();
    TPlayUnit PlayUnit() const { return FUnit; }
    void SwitchPlayUnit();
    std::int64_t Speed() const { return FSpeed; }

    // Predict: each decided pixel is asked for before it is shown. While it is on, nothing of the
    // segment beyond the current pixel is shown (in the zoom and the table). Answering keeps the
    // score; any other move, and a new drawing, start it again.
    void SetPredicting(bool Predicting);
    bool Predicting() const { return FPredicting; }
    bool Asking() const { return FAsking; }
    // The pixel the student picks for the open question: true for the candidate that moves the
    // minor coordinate, false for the one that keeps it.
    void Choose(bool Moved);
    // The open question's candidates.
    TPoint AskedKept() const;
    TPoint AskedMoved() const;
    int Score() const { return FScore; }
    int Asked() const { return FAsked; }
    std::string ScoreText() const;

    // The steps that wrote a pixel of the mode's picture, and going to each of them in turn.
    void PickPixel(TPoint Pixel);
    void GoToNextWrite();
    bool HasPickedWrites() const { return !FPickedWrites.empty(); }
    std::string PickedTitle() const;
    // The lines under the title, at most Room of them, the last saying how many more there are.
    std::vector<std::string> PickedLines(std::size_t Room) const;

    // What a reader of the window sees: the cards, the table of the segment's steps around step k
    // (its header and up to Rows rows, the current one marked ">"), the step count and the status.
    std::vector<std::string> SegmentCardLines() const;
    std::vector<std::string> PixelCardLines() const;
    std::string TableTitle() const;
    std::vector<std::string> TableLines(std::size_t Rows) const;
    std::string StepCountText() const;
    std::string StatusText() const;
    // A notice for the status line, until the next move (what the window did: the table copied).
    void Tell(const std::string& Notice) { FNotice = Notice; }
    std::string SpeedUnitText() const;

    void ZoomIn();
    void ZoomOut();
    int ZoomScale() const;
    // The zoom around the current pixel, drawn into Zoom.
    void DrawZoom(TBitmap& Zoom) const;

    // The mode's record as a trace (the drawing's with the texts it was drawn from), and the
    // current segment's table of steps as text (all of it, whatever Predict hides in the window).
    std::string Trace() const;
    std::string TableText() const;

private:
    struct TPosition {
        std::int64_t Step = 0;
        int Segment = -1;
    };
    TPosition& At() { return FMode == TInspectionMode::Lab ? FLabAt : FDrawingAt; }
    const TPosition& At() const { return FMode == TInspectionMode::Lab ? FLabAt : FDrawingAt; }
    int SegmentOf(std::int64_t k) const;
    // A move made by hand: the notice and Predict's feedback go, and Predict's score starts again.
    void MovedByHand();
    // Goes to step k with the segment in focus, and works the position out.
    void MoveTo(std::int64_t k, int segment);
    // The step of a segment's first write (its first step, for one that writes nothing).
    void MoveToSegmentStart(int segment);
    bool MoveToLine(int line);
    void Renew();

    TInspectionMode FMode = TInspectionMode::Drawing;
    TDrawingRecord FDrawing, FLab;
    TPanelTexts FTexts;
    TBitmap FDrawingPicture, FLabPicture;
    TPosition FDrawingAt, FLabAt;
    std::string FNotice;
    bool FPlaying = false;
    TPlayUnit FUnit = TPlayUnit::Pixels;
    std::int64_t FSpeed = StoredSpeed;
    bool FPredicting = false, FAsking = false;
    int FScore = 0, FAsked = 0;
    std::string FVerdict;
    TPoint FPicked{-1, -1};
    std::vector<std::int64_t> FPickedWrites;
    std::size_t FNextWrite = 0;
    int FZoom = 2; // index into ZoomScales
};
