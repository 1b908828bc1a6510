/*
 * Lays out a window for stepping through a drawing, ties its controls to the moves of FInspection,
 * and shows the result there and in the view. The controls are described once, by name, and the
 * constructor finds them again by those names. A button or key usually goes through Act, which
 * changes FInspection and then calls Show to rewrite the window from it; the timer does the same
 * with Tick while Play runs. Follow has to come before Inspect, which reads the panel's texts and
 * the view's size through the pointers it sets.
 */
#include "panel/Inspector.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "files/FileKinds.h"
#include "inspector/Cards.h"
#include "panel/ControlPanel.h"
#include "panel/PanelFields.h"
#include "panel/Program.h"
#include "panel/View3D.h"
#include "platform/Application.h"

namespace {

using Kind = TControlKind;

// Controls() makes this many labels of each kind and the constructor looks up the same number, so
// a changed count reaches both, and the layout below moves with it.
constexpr int SegmentLineCount = 28;
constexpr int PixelLineCount = 7;
constexpr int WritesLineCount = 4;
constexpr int TableRowCount = 8;
constexpr std::int32_t ZoomSize = 192;

const TFontDescription HeadingFont = {"MS Sans Serif", 13};
// The table's columns line up in a face whose letters are all as wide.
const TFontDescription TableFont = {"Courier New", 10};

// Rows of the window: the moves, the step and Play, Predict, the line of one's own and its
// examples; then the segment card on the left, and on the right the zoom with the writes of a
// picked pixel beside it, the pixel card and the table of the segment's steps under it.
constexpr std::int32_t FormClientWidth = 1040;
constexpr std::int32_t LineHeight = 15, CardsTop = 156;
constexpr std::int32_t CardLeft = 8, CardWidth = 524;
constexpr std::int32_t RightLeft = 540, RightWidth = FormClientWidth - 8 - RightLeft;
constexpr std::int32_t BesideZoom = RightLeft + ZoomSize + 10, BesideWidth = FormClientWidth - 8 - BesideZoom;
// The 24 leaves room for a heading, which stands 18 above its block: the zoom covers 138 to 330,
// the heading starts at 354 and the pixel card at 372.
constexpr std::int32_t PixelTop = CardsTop + ZoomSize + 24;
constexpr std::int32_t TableTop = PixelTop + PixelLineCount * LineHeight + 24;
// The status line goes under the taller column. The segment card ends at 156 + 28 * 15 = 576, the
// table at 501 + 9 * 15 = 636, so the line stands at 642 and the window is 666 high.
constexpr std::int32_t StatusTop = std::max(CardsTop + SegmentLineCount * LineHeight,
                                            TableTop + (TableRowCount + 1) * LineHeight) +
    6;
constexpr std::int32_t FormClientHeight = StatusTop + 24;

// The order matters: LineFields is filled in it and DrawTypedLine gets the texts by index. Each
// name starts with four letters that its label skips, so "LineC1" + 4 reads "C1".
const char* const LineFieldNames[] = {"LineC1", "LineR1", "LineC2", "LineR2"};

std::vector<TControlDescription> Controls()
{
    // The names made here live as long as the program: the description is made once.
    static std::deque<std::string> names;
    // The descriptions keep bare character pointers. A deque leaves its elements in place when it
    // grows at the end, so pointers handed out earlier stay good; a vector could move the strings
    // and leave them dangling.
    const auto named = [](const std::string& name) {
        names.push_back(name);
        return names.back().c_str();
    };
    std::vector<TControlDescription> rows;
    int tab = 0;
    // Buttons and fields draw their tab positions from one counter, so the order of the calls
    // below is the order in which Tab visits them; moving a call changes it.
    const auto button = [&](const char* name, std::int32_t left, std::int32_t top, std::int32_t width,
                            const char* text) {
        rows.push_back({name, Kind::Button, left, top, width, 22, text, nullptr, tab++});
    };
    // A label takes no tab position. The heading's greater height is chosen by the font's address,
    // so an equal font description stored elsewhere would get the ordinary line height.
    const auto label = [&](const char* name, std::int32_t left, std::int32_t top, std::int32_t width, const char* text,
                           const TFontDescription* font = nullptr) {
        rows.push_back({name, Kind::StaticText, left, top, width, font == &HeadingFont ? 17 : LineHeight, text, font});
    };
    const auto field = [&](const char* name, std::int32_t left, std::int32_t top, std::int32_t width,
                           const char* text) {
        rows.push_back({name, Kind::Edit, left, top, width, 21, text, nullptr, tab++});
    };
    button("FirstButton", 8, 8, 56, "First");
    button("PreviousLineButton", 68, 8, 62, "< Line");
    button("PreviousSegmentButton", 134, 8, 80, "< Segment");
    button("PreviousPixelButton", 218, 8, 62, "< Pixel");
    button("NextPixelButton", 284, 8, 62, "Pixel >");
    button("NextSegmentButton", 350, 8, 80, "Segment >");
    button("NextLineButton", 434, 8, 62, "Line >");
    button("LastButton", 500, 8, 56, "Last");
    button("CopyTableButton", FormClientWidth - 212, 8, 100, "Copy Table...");
    button("SaveTraceButton", FormClientWidth - 104, 8, 96, "Save Trace...");
    label("StepLabel", 8, 42, 30, "Step");
    field("StepField", 40, 38, 72, "0");
    button("GoButton", 116, 38, 40, "Go");
    label("StepCount", 162, 42, 110, "of 0");
    button("PlayButton", 276, 38, 60, "Play");
    label("SpeedLabel", 344, 42, 38, "Speed");
    field("SpeedField", 384, 38, 56, "20");
    label("SpeedUnitText", 446, 42, 104, "pixels a second");
    button("SpeedUnitButton", 552, 38, 150, "Switch to segments");
    button("PredictButton", 8, 68, 110, "Predict: off");
    button("KeptButton", 124, 68, 150, "Kept");
    button("MovedButton", 280, 68, 150, "Moved");
    label("ScoreText", 438, 72, 160, "");
    label("LineLabel", 8, 102, 104, "Line of one's own:");
    for (int i = 0; i < 4; ++i) {
        // Each pair takes 74: the label at left, the field from left + 22 to left + 70. The fourth
        // starts at 338 and its field ends at 408, just before the Draw button at 414.
        const std::int32_t left = 116 + 74 * i;
        label(named(std::string(LineFieldNames[i]) + "Label"), left, 102, 20, LineFieldNames[i] + 4);
        field(LineFieldNames[i], left + 22, 98, 48, "");
    }
    button("DrawLineButton", 414, 98, 50, "Draw");
    button("DrawingButton", 470, 98, 140, "Back to the drawing");
    label("ExamplesLabel", 8, 130, 60, "Examples:");
    const auto examples = LabExamples();
    for (std::size_t i = 0; i < examples.size(); ++i)
        button(named("ExampleButton" + std::to_string(i + 1)), 72 + 62 * static_cast<std::int32_t>(i), 126, 58,
               examples[i].Name);
    label("SegmentTitle", CardLeft, CardsTop - 18, CardWidth, "Segment", &HeadingFont);
    for (int i = 0; i < SegmentLineCount; ++i)
        label(named("SegmentLine" + std::to_string(i + 1)), CardLeft, CardsTop + i * LineHeight, CardWidth, "");
    rows.push_back({"ZoomImage", Kind::Image, RightLeft, CardsTop - 18, ZoomSize, ZoomSize});
    button("ZoomOutButton", BesideZoom, CardsTop - 18, 64, "Zoom out");
    button("ZoomInButton", BesideZoom + 68, CardsTop - 18, 64, "Zoom in");
    label("ZoomText", BesideZoom + 138, CardsTop - 14, 54, "");
    label("WritesTitle", BesideZoom, CardsTop + 12, BesideWidth, "Click a pixel of the picture");
    for (int i = 0; i < WritesLineCount; ++i)
        label(named("WritesLine" + std::to_string(i + 1)), BesideZoom, CardsTop + 29 + i * LineHeight, BesideWidth, "");
    // The lines above run from 185 to 245, and the button starts at 249; both follow
    // WritesLineCount.
    button("NextWriteButton", BesideZoom, CardsTop + 33 + WritesLineCount * LineHeight, 180, "Go to the next write");
    label("PixelTitle", RightLeft, PixelTop - 18, RightWidth, "Pixel", &HeadingFont);
    for (int i = 0; i < PixelLineCount; ++i)
        label(named("PixelLine" + std::to_string(i + 1)), RightLeft, PixelTop + i * LineHeight, RightWidth, "");
    label("TableTitle", RightLeft, TableTop - 18, RightWidth, "", &HeadingFont);
    // One label more than TableRowCount, nine in all; the constructor looks up the same number.
    for (int i = 0; i <= TableRowCount; ++i)
        label(named("TableLine" + std::to_string(i + 1)), RightLeft, TableTop + i * LineHeight, RightWidth, "",
              &TableFont);
    label("StatusLine", CardLeft, StatusTop, FormClientWidth - 16, "");
    return rows;
}

const TFormDescription& InspectorForm()
{
    // Both are built on the first call and kept, the controls first because the form's description
    // refers to them. Calling Controls() again would add its names to the deque a second time.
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

// Finds controls named with a number at the end. The names count from 1 and the result from 0, so
// "PixelLine1" is element 0.
template <class T>
std::vector<T*> Numbered(const TForm& form, const std::string& name, int count)
{
    std::vector<T*> controls;
    for (int i = 0; i < count; ++i)
        controls.push_back(form.Find<T>(name + std::to_string(i + 1)));
    return controls;
}

// Each line of the texts into a label, the labels beyond them emptied.
void ShowLines(const std::vector<TStaticText*>& labels, const std::vector<std::string>& lines)
{
    // Emptying the rest clears what a longer card left behind: with 7 labels and 3 lines, the last
    // four go blank. Lines beyond the labels are not shown.
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->SetText(i < lines.size() ? lines[i] : "");
}

} // namespace

TInspector::TInspector() : TForm(InspectorForm())
{
    // The names here must match those given in Controls(), letter for letter, since nothing else
    // links a member to its control.
    FirstButton = Find<TButton>("FirstButton");
    PreviousLineButton = Find<TButton>("PreviousLineButton");
    PreviousSegmentButton = Find<TButton>("PreviousSegmentButton");
    PreviousPixelButton = Find<TButton>("PreviousPixelButton");
    NextPixelButton = Find<TButton>("NextPixelButton");
    NextSegmentButton = Find<TButton>("NextSegmentButton");
    NextLineButton = Find<TButton>("NextLineButton");
    LastButton = Find<TButton>("LastButton");
    CopyTableButton = Find<TButton>("CopyTableButton");
    SaveTraceButton = Find<TButton>("SaveTraceButton");
    StepField = Find<TEdit>("StepField");
    StepCount = Find<TStaticText>("StepCount");
    GoButton = Find<TButton>("GoButton");
    PlayButton = Find<TButton>("PlayButton");
    SpeedField = Find<TEdit>("SpeedField");
    SpeedUnitText = Find<TStaticText>("SpeedUnitText");
    SpeedUnitButton = Find<TButton>("SpeedUnitButton");
    PredictButton = Find<TButton>("PredictButton");
    KeptButton = Find<TButton>("KeptButton");
    MovedButton = Find<TButton>("MovedButton");
    ScoreText = Find<TStaticText>("ScoreText");
    for (const char* name : LineFieldNames)
        LineFields.push_back(Find<TEdit>(name));
    DrawLineButton = Find<TButton>("DrawLineButton");
    ExampleButtons = Numbered<TButton>(*this, "ExampleButton", static_cast<int>(LabExamples().size()));
    DrawingButton = Find<TButton>("DrawingButton");
    ZoomImage = Find<TImage>("ZoomImage");
    ZoomInButton = Find<TButton>("ZoomInButton");
    ZoomOutButton = Find<TButton>("ZoomOutButton");
    ZoomText = Find<TStaticText>("ZoomText");
    WritesTitle = Find<TStaticText>("WritesTitle");
    TableTitle = Find<TStaticText>("TableTitle");
    NextWriteButton = Find<TButton>("NextWriteButton");
    StatusLine = Find<TStaticText>("StatusLine");
    SegmentLines = Numbered<TStaticText>(*this, "SegmentLine", SegmentLineCount);
    PixelLines = Numbered<TStaticText>(*this, "PixelLine", PixelLineCount);
    WritesLines = Numbered<TStaticText>(*this, "WritesLine", WritesLineCount);
    TableLines = Numbered<TStaticText>(*this, "TableLine", TableRowCount + 1);

    // The handlers capture this reference; it names the member itself, so it remains good after
    // the constructor returns, for as long as the window exists.
    TInspection& in = FInspection;
    // The action is copied into the handler, as the one passed in is gone by the time of a click.
    const auto on = [this](TButton* button, std::function<void()> action) {
        button->OnClick = [this, action](TObject*) { Act(action); };
    };
    on(FirstButton, [&in] { in.First(); });
    on(PreviousLineButton, [&in] { in.PreviousLine(); });
    on(PreviousSegmentButton, [&in] { in.PreviousSegment(); });
    on(PreviousPixelButton, [&in] { in.PreviousPixel(); });
    on(NextPixelButton, [&in] { in.NextPixel(); });
    on(NextSegmentButton, [&in] { in.NextSegment(); });
    on(NextLineButton, [&in] { in.NextLine(); });
    on(LastButton, [&in] { in.Last(); });
    on(ZoomInButton, [&in] { in.ZoomIn(); });
    on(ZoomOutButton, [&in] { in.ZoomOut(); });
    on(NextWriteButton, [&in] { in.GoToNextWrite(); });
    on(KeptButton, [&in] { in.Choose(false); });
    on(MovedButton, [&in] { in.Choose(true); });
    on(PredictButton, [&in] { in.SetPredicting(!in.Predicting()); });
    // Pause stops where Play was, unsaid, as the steps were.
    PlayButton->OnClick = [this, &in](TObject*) {
        if (!in.Playing()) {
            Act([this, &in] { in.Play(SpeedField->Text()); });
            return;
        }
        // This does not go through Act, because Show announces the pixel card once Playing is
        // false. ShowTimer alone stops the timer, sets the caption back and raises OnMoved.
        in.Pause();
        ShowTimer();
    };
    // If Play is running, it is started again with the speed field's text after the unit has
    // changed, and the Show that follows sets the timer's interval from PlayInterval.
    on(SpeedUnitButton, [this, &in] {
        in.SwitchPlayUnit();
        if (in.Playing())
            in.Play(SpeedField->Text());
    });
    on(DrawLineButton, [this, &in] {
        in.DrawTypedLine({LineFields[0]->Text(), LineFields[1]->Text(), LineFields[2]->Text(), LineFields[3]->Text()});
    });
    for (std::size_t i = 0; i < ExampleButtons.size(); ++i)
        on(ExampleButtons[i], [&in, i] { in.DrawLine(LabExamples()[i].From, LabExamples()[i].To); });
    on(DrawingButton, [&in] { in.ShowDrawing(); });
    // Leaving the step field goes to the step typed, as Go does; what was gone to is not gone to again.
    const auto typed = [this, &in](TObject*) {
        // Clicking Go can bring both the field's exit and the click. The first goes to the step
        // and Show writes that step into the field, so the second finds the texts equal and does
        // nothing.
        if (StepField->Text() != std::to_string(in.Step()))
            Act([this, &in] { in.GoToTyped(StepField->Text()); });
    };
    GoButton->OnClick = typed;
    StepField->OnExit = typed;
    SaveTraceButton->OnClick = [this](TObject*) {
        Application->OfferFile({"Save Trace", "orthoplot-trace", &TraceKind(), FInspection.Trace()});
    };
    // The table as text on the clipboard, to paste into a worksheet or a document.
    CopyTableButton->OnClick = [this](TObject*) {
        const std::string table = FInspection.TableText();
        // With no table there is nothing to copy, and the clipboard keeps what it had. Act is not
        // used, so that Show runs just when something was copied.
        if (!table.empty()) {
            Application->CopyText(table);
            FInspection.Tell("The table of the segment's steps is on the clipboard.");
            Show();
        }
    };
    OnKeyDown = [this](TKey key, bool shift) { return KeyPressed(key, shift); };
    SetCloseAction([this] { Closed(); });

    // ShowTimer uses FTimer without a check, so it must exist before the first Show.
    FTimer = std::make_unique<TTimer>(*this);
    // When a tick ends the playing, this Show also stops the timer, restores the caption and
    // announces the card reached.
    FTimer->OnTimer = [this](TObject*) {
        FInspection.Tick();
        Show();
    };

    SetClientWidth(FormClientWidth);
    SetClientHeight(FormClientHeight);
    // The bitmap is given the size of ZoomImage, so one pixel of it is one pixel of the control.
    // Show has DrawZoom paint into it.
    TBitmap* zoom = ZoomImage->Picture()->Bitmap();
    zoom->SetPixelFormat(TPixelFormat::pf24bit);
    zoom->SetWidth(ZoomSize);
    zoom->SetHeight(ZoomSize);
}

TInspector::~TInspector() = default;

// Keeps the addresses, not copies, so the panel and the view must outlive their use here.
void TInspector::Follow(TControl_Panel& Panel, TDraw3D& View)
{
    FPanel = &Panel;
    FView = &View;
}

// Needs Follow to have been called, since both pointers are used unchecked. A window already open
// is not moved, so it stays where the user put it.
void TInspector::Inspect(std::int64_t k)
{
    // Beside the view where the screen is wide enough, otherwise as far right as it fits.
    if (!Visible())
        KeepOnScreen();
    SetVisible(true);
    // The inspection gets the panel's texts as they are now and the image's size; the pixels in
    // the view are not passed to it.
    Act([this, k] { FInspection.InspectDrawing(TextsOf(*FPanel), FView->Image->Width(), FView->Image->Height(), k); });
}

void TInspector::InspectTyped(const std::string& Step)
{
    // The drawing is taken up first, so that the typed step is looked for in it and not in what
    // was inspected before.
    Inspect();
    Act([this, &Step] { FInspection.GoToTyped(Step); });
}

// A hidden window does no work here; an open one takes up the drawing anew, so that it does not go
// on showing an earlier one.
void TInspector::DrawingEnded()
{
    if (Visible())
        Inspect();
}

void TInspector::PickPixel(TPoint Pixel)
{
    // The view shows the drawing even while a line of one's own is inspected, so in that mode a
    // click on it has no pixel to pick and is ignored.
    if (FInspection.Mode() == TInspectionMode::Drawing)
        Act([this, Pixel] { FInspection.PickPixel(Pixel); });
}

// Shows the outcome after the action, whatever it changed. If the action throws, Show does not run
// and the window keeps its earlier contents.
void TInspector::Act(const std::function<void()>& action)
{
    action();
    Show();
}

// Returns true for a key that was used and false for others. Shift matters for Left and Right
// alone: Left goes back a pixel, Shift+Left a segment.
bool TInspector::KeyPressed(TKey key, bool shift)
{
    TInspection& in = FInspection;
    switch (key) {
    case TKey::Left: Act([&] { shift ? in.PreviousSegment() : in.PreviousPixel(); }); return true;
    case TKey::Right: Act([&] { shift ? in.NextSegment() : in.NextPixel(); }); return true;
    case TKey::PageUp: Act([&] { in.PreviousLine(); }); return true;
    case TKey::PageDown: Act([&] { in.NextLine(); }); return true;
    case TKey::Home: Act([&] { in.First(); }); return true;
    case TKey::End: Act([&] { in.Last(); }); return true;
    }
    return false;
}

// Closing the window ends the inspection: the view shows the whole drawing again.
void TInspector::Closed()
{
    // Play is stopped before the view is redrawn, or a later tick would paint a partial drawing
    // over the whole one. If it was playing, ShowTimer raises OnMoved here, while the window is
    // still visible, and it is raised again at the end.
    FInspection.Pause();
    ShowTimer();
    SetVisible(false);
    const TDrawingRecord& drawing = FInspection.DrawingRecord();
    // Without a drawing read, or without a view, there is nothing to restore. Steps() as the limit
    // draws the record to its end.
    if (drawing.Read() && FView) {
        DrawUpTo(drawing.Values(), drawing.Steps(), FView->Surface());
        FView->Image->Repaint();
    }
    if (OnMoved)
        OnMoved(this);
}

// Play's timer as the inspection plays, and the button's caption.
void TInspector::ShowTimer()
{
    // The timer still has the state last shown, while FInspection may have moved on; comparing the
    // two tells whether playing has just stopped. The timer must therefore be read before it is
    // set below.
    const bool wasPlaying = FTimer->Enabled();
    if (FInspection.Playing()) {
        FTimer->SetInterval(FInspection.PlayInterval());
        FTimer->SetEnabled(true);
    } else {
        FTimer->SetEnabled(false);
    }
    PlayButton->SetText(FInspection.Playing() ? "Pause" : "Play");
    // Show raises no OnMoved while playing, so this reports where Play stopped.
    if (wasPlaying && !FInspection.Playing() && OnMoved)
        OnMoved(this);
}

// Rewrites all it shows from FInspection without asking what changed, so it may be called after
// any action, and repeated calls show the same.
void TInspector::Show()
{
    const TInspection& in = FInspection;
    // The view shows the drawing after its step; a line of one's own has its own picture.
    if (FView) {
        const TBitmap& picture = in.DrawingPicture();
        TBitmap* view = FView->Image->Picture()->Bitmap();
        // The view and the picture may differ in size, so just the part they share is copied, at 3
        // bytes a pixel: a view 300 wide and a picture 400 wide give 900 bytes a row. Each row is
        // asked for by itself, so nothing rests on how the rows lie in memory.
        const std::int32_t rows = std::min(view->Height(), picture.Height());
        const std::size_t bytes = 3 * static_cast<std::size_t>(std::min(view->Width(), picture.Width()));
        for (std::int32_t r = 0; r < rows; ++r)
            std::memcpy(view->ScanLine(r), picture.ScanLine(r), bytes);
        FView->Image->Repaint();
    }
    StepField->SetText(std::to_string(in.Step()));
    StepCount->SetText(in.StepCountText());
    ShowLines(SegmentLines, in.SegmentCardLines());
    ShowLines(PixelLines, in.PixelCardLines());
    TableTitle->SetText(in.TableTitle());
    ShowLines(TableLines, in.TableLines(TableRowCount));
    in.DrawZoom(*ZoomImage->Picture()->Bitmap());
    ZoomText->SetText(std::to_string(in.ZoomScale()) + " x");
    ZoomImage->Repaint();
    WritesTitle->SetText(in.PickedTitle());
    ShowLines(WritesLines, in.PickedLines(WritesLines.size()));
    NextWriteButton->SetEnabled(in.HasPickedWrites());
    StatusLine->SetText(in.StatusText());
    // The two answers can be clicked just while a question is open, and their pixels are asked for
    // only then; otherwise the captions go back to the bare words.
    const bool asking = in.Asking();
    KeptButton->SetEnabled(asking);
    MovedButton->SetEnabled(asking);
    KeptButton->SetText(asking ? "Kept " + PixelText(in.AskedKept()) : "Kept");
    MovedButton->SetText(asking ? "Moved " + PixelText(in.AskedMoved()) : "Moved");
    PredictButton->SetText(in.Predicting() ? "Predict: on" : "Predict: off");
    ScoreText->SetText(in.ScoreText());
    SpeedUnitText->SetText(in.SpeedUnitText());
    // The caption names the unit a click would change to, not the one in use.
    SpeedUnitButton->SetText(in.PlayUnit() == TPlayUnit::Pixels ? "Switch to segments" : "Switch to pixels");
    DrawingButton->SetEnabled(in.Mode() == TInspectionMode::Lab);
    CopyTableButton->SetEnabled(!in.TableText().empty());
    ShowTimer();
    // Stepping by hand, the pixel card is said (a line that goes on from the one before as part of
    // its sentence); while playing, the steps go by unsaid.
    if (!in.Playing()) {
        // Four leading spaces mark a continued line: "A", "    b" and "C" become "A b. C". The
        // spaces are cut and one is put back, while a new sentence gets ". " before it unless it
        // is the first.
        std::string said;
        for (const std::string& line : in.PixelCardLines())
            said += line.rfind("    ", 0) == 0 ? " " + line.substr(4) : (said.empty() ? "" : ". ") + line;
        Application->Announce(said);
        if (OnMoved)
            OnMoved(this);
    }
}
