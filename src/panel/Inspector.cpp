#include "panel/Inspector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "files/FileKinds.h"
#include "inspector/Cards.h"
#include "inspector/Zoom.h"
#include "panel/ControlPanel.h"
#include "panel/PanelFields.h"
#include "panel/Program.h"
#include "panel/View3D.h"
#include "platform/Application.h"

namespace {

using Kind = TControlKind;

constexpr int SegmentLineCount = 16;
constexpr int PixelLineCount = 5;
constexpr int WritesLineCount = 4;
constexpr std::int32_t ZoomSize = 192;

const TFontDescription HeadingFont = {"MS Sans Serif", 13};

// Rows of the window: the moves, the step and Play, Predict, then the segment card on the left with
// the pixel card under it, and on the right the zoom with the writes of a picked pixel under it.
constexpr std::int32_t CardLeft = 8, CardWidth = 468, LineHeight = 15;
constexpr std::int32_t SegmentTop = 120, PixelTop = SegmentTop + 18 + SegmentLineCount * LineHeight + 8;
constexpr std::int32_t RightLeft = 486, RightWidth = ZoomSize;
constexpr std::int32_t FormClientWidth = RightLeft + RightWidth + 8;
constexpr std::int32_t StatusTop = PixelTop + 18 + PixelLineCount * LineHeight + 6;
constexpr std::int32_t FormClientHeight = StatusTop + 24;

std::vector<TControlDescription> Controls()
{
    // The lines' names live as long as the program: the description is made once.
    static std::deque<std::string> names;
    std::vector<TControlDescription> rows;
    int tab = 0;
    const auto button = [&](const char* name, std::int32_t left, std::int32_t top, std::int32_t width,
                            const char* text) {
        rows.push_back({name, Kind::Button, left, top, width, 22, text, nullptr, tab++});
    };
    const auto label = [&](const char* name, std::int32_t left, std::int32_t top, std::int32_t width, const char* text,
                           const TFontDescription* font = nullptr) {
        rows.push_back({name, Kind::StaticText, left, top, width, font ? 17 : LineHeight, text, font});
    };
    button("FirstButton", 8, 8, 56, "First");
    button("PreviousLineButton", 68, 8, 62, "< Line");
    button("PreviousSegmentButton", 134, 8, 80, "< Segment");
    button("PreviousPixelButton", 218, 8, 62, "< Pixel");
    button("NextPixelButton", 284, 8, 62, "Pixel >");
    button("NextSegmentButton", 350, 8, 80, "Segment >");
    button("NextLineButton", 434, 8, 62, "Line >");
    button("LastButton", 500, 8, 56, "Last");
    label("StepLabel", 8, 42, 30, "Step");
    rows.push_back({"StepField", Kind::Edit, 40, 38, 72, 21, "0", nullptr, tab++});
    button("GoButton", 116, 38, 40, "Go");
    label("StepCount", 162, 42, 140, "of 0");
    button("PlayButton", 306, 38, 60, "Play");
    rows.push_back({"SpeedField", Kind::Edit, 372, 38, 44, 21, "20", nullptr, tab++});
    button("SpeedUnitButton", 420, 38, 96, "pixels a second");
    button("SaveTraceButton", FormClientWidth - 104, 8, 96, "Save Trace...");
    button("PredictButton", 8, 68, 110, "Predict: off");
    button("KeptButton", 124, 68, 150, "Kept");
    button("MovedButton", 280, 68, 150, "Moved");
    label("ScoreText", 438, 72, 160, "");
    label("SegmentTitle", CardLeft, SegmentTop - 18, CardWidth, "Segment", &HeadingFont);
    for (int i = 0; i < SegmentLineCount; ++i) {
        names.push_back("SegmentLine" + std::to_string(i + 1));
        label(names.back().c_str(), CardLeft, SegmentTop + i * LineHeight, CardWidth, "");
    }
    label("PixelTitle", CardLeft, PixelTop - 18, CardWidth, "Pixel", &HeadingFont);
    for (int i = 0; i < PixelLineCount; ++i) {
        names.push_back("PixelLine" + std::to_string(i + 1));
        label(names.back().c_str(), CardLeft, PixelTop + i * LineHeight, CardWidth, "");
    }
    rows.push_back({"ZoomImage", Kind::Image, RightLeft, SegmentTop - 18, ZoomSize, ZoomSize});
    const std::int32_t zoomButtons = SegmentTop - 18 + ZoomSize + 4;
    button("ZoomOutButton", RightLeft, zoomButtons, 64, "Zoom out");
    button("ZoomInButton", RightLeft + 68, zoomButtons, 64, "Zoom in");
    label("ZoomText", RightLeft + 138, zoomButtons + 4, 54, "");
    const std::int32_t writesTop = zoomButtons + 30;
    label("WritesTitle", RightLeft, writesTop, RightWidth, "Click a pixel of the picture");
    for (int i = 0; i < WritesLineCount; ++i) {
        names.push_back("WritesLine" + std::to_string(i + 1));
        label(names.back().c_str(), RightLeft, writesTop + 17 + i * LineHeight, RightWidth, "");
    }
    button("NextWriteButton", RightLeft, writesTop + 17 + WritesLineCount * LineHeight + 4, RightWidth,
           "Go to the next write");
    label("StatusLine", CardLeft, StatusTop, FormClientWidth - 16, "");
    return rows;
}

const TFormDescription& InspectorForm()
{
    static const std::vector<TControlDescription> controls = Controls();
    static const TFormDescription form = {
        .Name = "Inspector",
        .Caption = "Drawing Inspector",
        .Left = 770,
        .Top = 30,
        .Width = FormClientWidth,
        .Height = FormClientHeight,
        .Font = {"MS Sans Serif", 10},
        .WhiteBackground = false,
        .Visible = false,
        .Controls = controls,
    };
    return form;
}

std::string Count(std::int64_t n) { return std::to_string(n); }

// The whole number that a field holds, or false when it holds none: digits, with a sign.
bool WholeNumber(const std::string& text, std::int64_t& value)
{
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    while (end && *end == ' ')
        ++end;
    if (end == begin || (end && *end != '\0'))
        return false;
    value = errno == ERANGE ? (n < 0 ? INT64_MIN : INT64_MAX) : n;
    return true;
}

} // namespace

TInspector::TInspector() : TForm(InspectorForm()), FRecord(std::make_unique<TDrawingRecord>())
{
    FirstButton = Find<TButton>("FirstButton");
    PreviousLineButton = Find<TButton>("PreviousLineButton");
    PreviousSegmentButton = Find<TButton>("PreviousSegmentButton");
    PreviousPixelButton = Find<TButton>("PreviousPixelButton");
    NextPixelButton = Find<TButton>("NextPixelButton");
    NextSegmentButton = Find<TButton>("NextSegmentButton");
    NextLineButton = Find<TButton>("NextLineButton");
    LastButton = Find<TButton>("LastButton");
    SaveTraceButton = Find<TButton>("SaveTraceButton");
    StepField = Find<TEdit>("StepField");
    StepCount = Find<TStaticText>("StepCount");
    PlayButton = Find<TButton>("PlayButton");
    SpeedField = Find<TEdit>("SpeedField");
    SpeedUnitButton = Find<TButton>("SpeedUnitButton");
    PredictButton = Find<TButton>("PredictButton");
    KeptButton = Find<TButton>("KeptButton");
    MovedButton = Find<TButton>("MovedButton");
    ScoreText = Find<TStaticText>("ScoreText");
    ZoomImage = Find<TImage>("ZoomImage");
    ZoomInButton = Find<TButton>("ZoomInButton");
    ZoomOutButton = Find<TButton>("ZoomOutButton");
    ZoomText = Find<TStaticText>("ZoomText");
    WritesTitle = Find<TStaticText>("WritesTitle");
    NextWriteButton = Find<TButton>("NextWriteButton");
    StatusLine = Find<TStaticText>("StatusLine");
    for (int i = 0; i < SegmentLineCount; ++i)
        SegmentLines.push_back(Find<TStaticText>("SegmentLine" + std::to_string(i + 1)));
    for (int i = 0; i < PixelLineCount; ++i)
        PixelLines.push_back(Find<TStaticText>("PixelLine" + std::to_string(i + 1)));
    for (int i = 0; i < WritesLineCount; ++i)
        WritesLines.push_back(Find<TStaticText>("WritesLine" + std::to_string(i + 1)));

    const auto on = [this](TButton* button, void (TInspector::*move)()) {
        button->OnClick = [this, move](TObject*) { (this->*move)(); };
    };
    on(FirstButton, &TInspector::First);
    on(PreviousLineButton, &TInspector::PreviousLine);
    on(PreviousSegmentButton, &TInspector::PreviousSegment);
    on(PreviousPixelButton, &TInspector::PreviousPixel);
    on(NextPixelButton, &TInspector::NextPixel);
    on(NextSegmentButton, &TInspector::NextSegment);
    on(NextLineButton, &TInspector::NextLine);
    on(LastButton, &TInspector::Last);
    on(SaveTraceButton, &TInspector::SaveTrace);
    on(ZoomInButton, &TInspector::ZoomIn);
    on(ZoomOutButton, &TInspector::ZoomOut);
    on(NextWriteButton, &TInspector::GoToNextWrite);
    // Leaving the step field goes to the step typed, as Go does; what was gone to is not gone to again.
    const auto typed = [this](TObject*) {
        if (StepField->Text() != Count(FStep))
            GoToTyped();
    };
    Find<TButton>("GoButton")->OnClick = typed;
    StepField->OnExit = typed;
    PlayButton->OnClick = [this](TObject*) { Playing() ? Pause() : Play(); };
    SpeedUnitButton->OnClick = [this](TObject*) {
        FBySegments = !FBySegments;
        SpeedUnitButton->SetText(FBySegments ? "segments a second" : "pixels a second");
        if (Playing())
            Play();
    };
    PredictButton->OnClick = [this](TObject*) { SetPredicting(!FPredicting); };
    KeptButton->OnClick = [this](TObject*) { Choose(false); };
    MovedButton->OnClick = [this](TObject*) { Choose(true); };
    OnKeyDown = [this](TKey key, bool shift) { return KeyPressed(key, shift); };
    SetCloseAction([this] { Closed(); });

    FTimer = std::make_unique<TTimer>(*this);
    FTimer->OnTimer = [this](TObject*) { Tick(); };

    SetClientWidth(FormClientWidth);
    SetClientHeight(FormClientHeight);
    TBitmap* zoom = ZoomImage->Picture()->Bitmap();
    zoom->SetPixelFormat(TPixelFormat::pf24bit);
    zoom->SetWidth(ZoomSize);
    zoom->SetHeight(ZoomSize);
    FPicture.SetPixelFormat(TPixelFormat::pf24bit);
}

TInspector::~TInspector() = default;

void TInspector::Follow(TControl_Panel& Panel, TDraw3D& View)
{
    FPanel = &Panel;
    FView = &View;
}

void TInspector::Inspect(std::int64_t k)
{
    // Beside the view where the screen is wide enough, otherwise as far right as it fits.
    if (!Visible())
        KeepOnScreen();
    SetVisible(true);
    Refresh(k);
}

void TInspector::DrawingEnded()
{
    if (Visible())
        Refresh(-1);
}

void TInspector::Refresh(std::int64_t k)
{
    const std::int32_t width = FView->Image->Width();
    const std::int32_t height = FView->Image->Height();
    FRecord = std::make_unique<TDrawingRecord>(TDrawingRecord::OfTexts(TextsOf(*FPanel), width, height));
    FPicture.SetWidth(width);
    FPicture.SetHeight(height);
    FPicked = {-1, -1};
    FPickedWrites.clear();
    FAsking = false;
    const std::int64_t last = FRecord->Steps();
    const std::int64_t step = k < 0 || k > last ? last : k;
    MoveTo(step,
           step == last && !FRecord->Segments().empty() ? static_cast<int>(FRecord->Segments().size()) - 1
                                                        : SegmentOf(step));
}

int TInspector::SegmentOf(std::int64_t k) const
{
    if (k < 1 || k > FRecord->Steps())
        return -1;
    return FRecord->Write(k).Segment;
}

void TInspector::MoveTo(std::int64_t k, int segment)
{
    FStep = std::clamp<std::int64_t>(k, 0, FRecord->Steps());
    FSegment = segment;
    FAsking = false;
    Show();
}

void TInspector::GoTo(std::int64_t k)
{
    FVerdict.clear();
    MoveTo(k, SegmentOf(std::clamp<std::int64_t>(k, 0, FRecord->Steps())));
}

void TInspector::First() { GoTo(0); }

void TInspector::Last()
{
    FVerdict.clear();
    const int segments = static_cast<int>(FRecord->Segments().size());
    MoveTo(FRecord->Steps(), segments - 1);
}

void TInspector::NextPixel()
{
    FVerdict.clear();
    if (FStep >= FRecord->Steps())
        return;
    const TPixelEvent& next = FRecord->Write(FStep + 1).Pixel;
    if (FPredicting && next.Decided && !Playing()) {
        FAsking = true;
        KeptButton->SetText("Kept " + PixelText(next.Kept));
        MovedButton->SetText("Moved " + PixelText(next.Moved));
        Show();
        return;
    }
    GoTo(FStep + 1);
}

void TInspector::PreviousPixel() { GoTo(FStep - 1); }

// A segment's end: the step after its last write (its first step, for one that writes nothing).
void TInspector::NextSegment()
{
    FVerdict.clear();
    const int next = FSegment + 1;
    if (next >= static_cast<int>(FRecord->Segments().size()))
        return;
    const TRecordedSegment& s = FRecord->Segments()[static_cast<std::size_t>(next)];
    MoveTo(s.FirstStep + s.Writes, next);
}

void TInspector::PreviousSegment()
{
    FVerdict.clear();
    if (FSegment < 0)
        return;
    const int previous = FSegment - 1;
    if (previous < 0) {
        MoveTo(0, -1);
        return;
    }
    const TRecordedSegment& s = FRecord->Segments()[static_cast<std::size_t>(previous)];
    MoveTo(s.FirstStep + s.Writes, previous);
}

// A grid line's end: its last segment's. Lines of a single point have no segment and are passed.
bool TInspector::MoveToEndOfLine(int Line)
{
    const TRecordedLine& line = FRecord->Lines()[static_cast<std::size_t>(Line)];
    if (line.Segments == 0)
        return false;
    const int last = line.FirstSegment + line.Segments - 1;
    const TRecordedSegment& s = FRecord->Segments()[static_cast<std::size_t>(last)];
    MoveTo(s.FirstStep + s.Writes, last);
    return true;
}

void TInspector::NextLine()
{
    FVerdict.clear();
    const int current = FSegment < 0 ? -1 : FRecord->Segments()[static_cast<std::size_t>(FSegment)].GridLine;
    for (int l = current + 1; l < static_cast<int>(FRecord->Lines().size()); ++l)
        if (MoveToEndOfLine(l))
            return;
}

void TInspector::PreviousLine()
{
    FVerdict.clear();
    if (FSegment < 0)
        return;
    for (int l = FRecord->Segments()[static_cast<std::size_t>(FSegment)].GridLine - 1; l >= 0; --l)
        if (MoveToEndOfLine(l))
            return;
    MoveTo(0, -1);
}

void TInspector::GoToTyped()
{
    std::string typed = StepField->Text();
    std::int64_t k = 0;
    if (!WholeNumber(typed, k)) {
        SetStatus("\"" + typed + "\" is no step: type a whole number from 0 to " + Count(FRecord->Steps()) + ".");
        StepField->SetText(Count(FStep));
        return;
    }
    const std::int64_t last = FRecord->Steps();
    const std::int64_t clamped = std::clamp<std::int64_t>(k, 0, last);
    GoTo(clamped);
    if (clamped != k) {
        typed.erase(0, typed.find_first_not_of(' '));
        SetStatus("Step " + typed + " lies outside 0 to " + Count(last) + ": showing step " + Count(clamped) + ".");
    }
}

void TInspector::Play()
{
    std::int64_t speed = 0;
    if (!WholeNumber(SpeedField->Text(), speed) || speed < 1) {
        speed = 20;
        SpeedField->SetText("20");
    }
    speed = std::min<std::int64_t>(speed, 100000);
    if (FStep >= FRecord->Steps())
        First();
    // Up to 50 ticks a second, each moving as far as the speed asks.
    const std::int64_t interval = std::max<std::int64_t>(20, 1000 / speed);
    FTimer->SetInterval(static_cast<std::uint32_t>(interval));
    FTimer->SetEnabled(true);
    PlayButton->SetText("Pause");
}

void TInspector::Pause()
{
    const bool wasPlaying = Playing();
    FTimer->SetEnabled(false);
    PlayButton->SetText("Play");
    if (wasPlaying && OnMoved)
        OnMoved(this);
}

bool TInspector::Playing() const { return FTimer->Enabled(); }

void TInspector::Tick()
{
    std::int64_t speed = 20;
    WholeNumber(SpeedField->Text(), speed);
    const std::int64_t moves = std::max<std::int64_t>(1, speed * FTimer->Interval() / 1000);
    if (FBySegments) {
        for (std::int64_t i = 0; i < moves && FSegment + 1 < static_cast<int>(FRecord->Segments().size()); ++i) {
            const TRecordedSegment& s = FRecord->Segments()[static_cast<std::size_t>(++FSegment)];
            FStep = s.FirstStep + s.Writes;
        }
        MoveTo(FStep, FSegment);
    } else {
        GoTo(std::min(FStep + moves, FRecord->Steps()));
    }
    const bool atEnd = FStep >= FRecord->Steps() &&
        (!FBySegments || FSegment + 1 >= static_cast<int>(FRecord->Segments().size()));
    if (atEnd)
        Pause();
}

void TInspector::SetPredicting(bool predicting)
{
    FPredicting = predicting;
    FAsking = false;
    PredictButton->SetText(predicting ? "Predict: on" : "Predict: off");
    if (predicting) {
        FScore = FAsked = 0;
        FVerdict = "Predict: Pixel > asks for each decided pixel before it is shown.";
    } else {
        FVerdict.clear();
    }
    Show();
}

void TInspector::Choose(bool moved)
{
    if (!FAsking || FStep >= FRecord->Steps())
        return;
    const TPixelEvent pixel = FRecord->Write(FStep + 1).Pixel;
    const bool right = moved == pixel.MovedTaken;
    ++FAsked;
    FScore += right ? 1 : 0;
    GoTo(FStep + 1);
    FVerdict = std::string(right ? "Right: " : "Not that one: ") + PixelText(pixel.Pixel) + ", as " +
        DecisionReason(pixel) + ".";
    Show();
}

void TInspector::PickPixel(TPoint Pixel)
{
    if (Pixel.X < 0 || Pixel.Y < 0 || Pixel.X >= FRecord->Width() || Pixel.Y >= FRecord->Height())
        return;
    FPicked = Pixel;
    FPickedWrites = FRecord->WritesOf(Pixel);
    FNextWrite = 0;
    ShowWrites();
}

void TInspector::GoToNextWrite()
{
    if (FPickedWrites.empty())
        return;
    GoTo(FPickedWrites[FNextWrite % FPickedWrites.size()]);
    FNextWrite = (FNextWrite + 1) % FPickedWrites.size();
    ShowWrites();
}

void TInspector::SaveTrace()
{
    const TFileKind& kind = TraceKind();
    Application->OfferFile(
        TFileOffer{"Save Trace", "orthoplot-trace", &kind, kind.EncodeTrace(TextsOf(*FPanel), *FRecord)});
}

void TInspector::ZoomIn()
{
    FZoom = std::min(FZoom + 1, static_cast<int>(std::size(ZoomScales)) - 1);
    ShowZoom();
}

void TInspector::ZoomOut()
{
    FZoom = std::max(FZoom - 1, 0);
    ShowZoom();
}

int TInspector::ZoomScale() const { return ZoomScales[FZoom]; }

bool TInspector::KeyPressed(TKey key, bool shift)
{
    switch (key) {
    case TKey::Left: shift ? PreviousSegment() : PreviousPixel(); return true;
    case TKey::Right: shift ? NextSegment() : NextPixel(); return true;
    case TKey::PageUp: PreviousLine(); return true;
    case TKey::PageDown: NextLine(); return true;
    case TKey::Home: First(); return true;
    case TKey::End: Last(); return true;
    }
    return false;
}

// Closing the window ends the inspection: the view shows the whole drawing again.
void TInspector::Closed()
{
    Pause();
    SetVisible(false);
    if (FRecord->Read() && FView) {
        DrawUpTo(FRecord->Values(), FRecord->Steps(), FView->Surface());
        FView->Image->Repaint();
    }
    if (OnMoved)
        OnMoved(this);
}

void TInspector::SetStatus(const std::string& text) { StatusLine->SetText(text); }

void TInspector::Show()
{
    const TSurface picture = {&FPicture, FPicture.Width(), FPicture.Height()};
    if (FRecord->Read())
        DrawUpTo(FRecord->Values(), FStep, picture);
    else
        ClearSurface(picture, {255, 255, 255});
    if (FView) {
        TBitmap* view = FView->Image->Picture()->Bitmap();
        const std::int32_t rows = std::min(view->Height(), FPicture.Height());
        const std::size_t bytes = 3 * static_cast<std::size_t>(std::min(view->Width(), FPicture.Width()));
        for (std::int32_t r = 0; r < rows; ++r)
            std::memcpy(view->ScanLine(r), FPicture.ScanLine(r), bytes);
        FView->Image->Repaint();
    }
    StepField->SetText(Count(FStep));
    StepCount->SetText("of " + Count(FRecord->Steps()));
    ShowCards();
    ShowZoom();
    ShowWrites();
    const std::int64_t last = FRecord->Steps();
    if (!FVerdict.empty())
        SetStatus(FVerdict);
    else if (FStep == last && !FRecord->Fault().empty())
        SetStatus("The drawing ends here, with the fault: " + FRecord->Fault());
    else if (FStep == last)
        SetStatus("The drawing is complete: " + Count(last) + " pixel writes.");
    else
        SetStatus("");
    KeptButton->SetEnabled(FAsking);
    MovedButton->SetEnabled(FAsking);
    if (!FAsking) {
        KeptButton->SetText("Kept");
        MovedButton->SetText("Moved");
    }
    ScoreText->SetText(FPredicting ? "Score: " + Count(FScore) + " of " + Count(FAsked) : "");
    // Stepping by hand, the pixel card is said; while playing, the steps go by unsaid.
    if (!Playing()) {
        std::string said;
        for (const std::string& line : PixelCardLines())
            said += (said.empty() ? "" : ". ") + line;
        Application->Announce(said);
        if (OnMoved)
            OnMoved(this);
    }
}

std::vector<std::string> TInspector::SegmentCardLines() const { return SegmentCard(*FRecord, FSegment); }

std::vector<std::string> TInspector::PixelCardLines() const
{
    if (FAsking && FStep < FRecord->Steps()) {
        const TPixelEvent& next = FRecord->Write(FStep + 1).Pixel;
        return {"Which pixel comes next, step " + Count(FStep + 1) + "?",
                "Kept " + PixelText(next.Kept) + ": " + KeptMeaning(next.Class),
                "Moved " + PixelText(next.Moved) + ": " + MovedMeaning(next.Class),
                std::string("The decision variable before this step: ") +
                    (next.Class == TLineClass::SteepUp ? "e" : "d") + " = " + Count(next.Before)};
    }
    return PixelCard(*FRecord, FStep);
}

std::string TInspector::StatusText() const { return StatusLine->Text(); }

void TInspector::ShowCards()
{
    const std::vector<std::string> segment = SegmentCardLines();
    for (std::size_t i = 0; i < SegmentLines.size(); ++i)
        SegmentLines[i]->SetText(i < segment.size() ? segment[i] : "");
    const std::vector<std::string> pixel = PixelCardLines();
    for (std::size_t i = 0; i < PixelLines.size(); ++i)
        PixelLines[i]->SetText(i < pixel.size() ? pixel[i] : "");
}

void TInspector::ShowZoom()
{
    DrawZoom(*ZoomImage->Picture()->Bitmap(), FPicture, *FRecord, FStep, FSegment, ZoomScale());
    ZoomText->SetText(Count(ZoomScale()) + " x");
    ZoomImage->Repaint();
}

void TInspector::ShowWrites()
{
    std::vector<std::string> lines;
    if (FPicked.X < 0) {
        WritesTitle->SetText("Click a pixel of the picture");
    } else {
        const std::size_t writes = FPickedWrites.size();
        WritesTitle->SetText("Pixel " + PixelText(FPicked) + ": written " + Count(static_cast<std::int64_t>(writes)) +
                             (writes == 1 ? " time" : " times"));
        if (writes > 1)
            lines.push_back("overdrawn " + Count(static_cast<std::int64_t>(writes - 1)) +
                            (writes == 2 ? " time" : " times"));
        for (std::size_t i = 0; i < writes && lines.size() < WritesLines.size(); ++i) {
            const std::int64_t step = FPickedWrites[i];
            const TRecordedWrite& write = FRecord->Write(step);
            const TRecordedSegment& s = FRecord->Segments()[static_cast<std::size_t>(write.Segment)];
            const TRecordedLine& line = FRecord->Lines()[static_cast<std::size_t>(s.GridLine)];
            std::string text = "step " + Count(step) + ": segment " + Count(write.Segment + 1) + ", line " +
                Count(line.Line) + " of " + (line.ConstantX ? "x" : "y");
            if (lines.size() + 1 == WritesLines.size() && i + 1 < writes)
                text = "and " + Count(static_cast<std::int64_t>(writes - i)) + " more";
            lines.push_back(text);
        }
    }
    for (std::size_t i = 0; i < WritesLines.size(); ++i)
        WritesLines[i]->SetText(i < lines.size() ? lines[i] : "");
    NextWriteButton->SetEnabled(!FPickedWrites.empty());
}
