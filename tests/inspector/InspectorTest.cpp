// The inspector's window on the headless platform: it reads the panel, forwards its buttons, keys
// and fields to the inspection and shows what the inspection says; the view shows the drawing after
// its step, never the line of one's own; the page's address step is said as a typed one; closing
// shows the whole drawing again.
#include <gtest/gtest.h>

#include <algorithm>

#include "StartSupport.h"
#include "inspector/Cards.h"
#include "panel/Inspector.h"
#include "panel/PanelFields.h"

namespace {

class InspectorTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Control_Panel->Start_Button->Click();
        OpenInspector(*Program, 500);
        inspector = Program->Inspector;
        model.InspectDrawing(TPanelTexts::Stored(), PictureWidth, PictureHeight, 500);
    }
    // The labels' texts as the window shows them, empty ones at the end left out.
    static std::vector<std::string> Texts(const std::vector<TStaticText*>& labels)
    {
        std::vector<std::string> texts;
        for (const TStaticText* label : labels)
            texts.push_back(label->Text());
        while (!texts.empty() && texts.back().empty())
            texts.pop_back();
        return texts;
    }
    // The window shows what the inspection says.
    void ExpectShown(const TInspection& expected)
    {
        EXPECT_EQ(inspector->Step(), expected.Step());
        EXPECT_EQ(inspector->Segment(), expected.Segment());
        EXPECT_EQ(inspector->StepField->Text(), std::to_string(expected.Step()));
        EXPECT_EQ(inspector->StepCount->Text(), expected.StepCountText());
        EXPECT_EQ(Texts(inspector->SegmentLines), expected.SegmentCardLines());
        EXPECT_EQ(Texts(inspector->PixelLines), expected.PixelCardLines());
        EXPECT_EQ(Texts(inspector->TableLines), expected.TableLines(inspector->TableLines.size() - 1));
        EXPECT_EQ(inspector->TableTitle->Text(), expected.TableTitle());
        EXPECT_EQ(inspector->StatusLine->Text(), expected.StatusText());
    }
    TInspector* inspector = nullptr;
    TInspection model;
};

} // namespace

TEST_F(InspectorTest, ButtonsAndKeysMoveAsTheInspectionDoes)
{
    ExpectShown(model);
    const struct {
        TButton* TInspector::*button;
        void (TInspection::*move)();
        std::optional<std::pair<TKey, bool>> key;
    } cases[] = {
        {&TInspector::NextPixelButton, &TInspection::NextPixel, std::pair{TKey::Right, false}},
        {&TInspector::NextSegmentButton, &TInspection::NextSegment, std::pair{TKey::Right, true}},
        {&TInspector::NextLineButton, &TInspection::NextLine, std::pair{TKey::PageDown, false}},
        {&TInspector::PreviousPixelButton, &TInspection::PreviousPixel, std::pair{TKey::Left, false}},
        {&TInspector::PreviousSegmentButton, &TInspection::PreviousSegment, std::pair{TKey::Left, true}},
        {&TInspector::PreviousLineButton, &TInspection::PreviousLine, std::pair{TKey::PageUp, false}},
        {&TInspector::LastButton, &TInspection::Last, std::pair{TKey::End, false}},
        {&TInspector::FirstButton, &TInspection::First, std::pair{TKey::Home, false}},
        {&TInspector::ZoomInButton, &TInspection::ZoomIn, std::nullopt},
        {&TInspector::ZoomOutButton, &TInspection::ZoomOut, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((inspector->*c.button)->Name());
        for (int by = 0; by < (c.key ? 2 : 1); ++by) {
            inspector->StepField->SetText("500");
            inspector->GoButton->Click();
            model.GoTo(500);
            if (by == 0)
                (inspector->*c.button)->Click();
            else
                EXPECT_TRUE(inspector->KeyDown(c.key->first, c.key->second));
            (model.*c.move)();
            ExpectShown(model);
        }
    }
    EXPECT_EQ(inspector->ZoomText->Text(), std::to_string(model.ZoomScale()) + " x");
}

// The step field, the speed field and the page's address step say what they did with the text.
TEST_F(InspectorTest, TypedTextsAreSaid)
{
    inspector->StepField->SetText("-5");
    inspector->StepField->Exited();
    model.GoToTyped("-5");
    ExpectShown(model);
    EXPECT_EQ(inspector->StatusLine->Text(), "Step -5 lies outside 0 to 47148: showing step 0.");

    inspector->SpeedField->SetText("abc");
    inspector->PlayButton->Click();
    EXPECT_EQ(inspector->PlayButton->Text(), "Play");
    EXPECT_EQ(inspector->StatusLine->Text(),
              "\"abc\" is no speed: type a whole number from 1 to 100000, in pixels a second.");
    inspector->SpeedField->SetText("0");
    inspector->PlayButton->Click();
    EXPECT_EQ(inspector->PlayButton->Text(), "Pause");
    EXPECT_EQ(inspector->StatusLine->Text(), "Speed 0 lies outside 1 to 100000 pixels a second: playing at 1.");
    inspector->SpeedUnitButton->Click();
    EXPECT_EQ(inspector->SpeedUnitText->Text(), "segments a second");
    EXPECT_EQ(inspector->SpeedUnitButton->Text(), "Switch to pixels");
    inspector->PlayButton->Click();
    EXPECT_EQ(inspector->PlayButton->Text(), "Play");

    const struct {
        const char* step;
        std::int64_t at;
        const char* status;
    } addresses[] = {
        {"1234", 1234, ""},
        {"-5", 0, "Step -5 lies outside 0 to 47148: showing step 0."},
        {"999999", 47148, "Step 999999 lies outside 0 to 47148: showing step 47148."},
        {"abc", 47148, "\"abc\" is no step: type a whole number from 0 to 47148."},
    };
    for (const auto& a : addresses) {
        inspector->Close();
        OpenInspector(*Program, std::string(a.step));
        EXPECT_EQ(inspector->Step(), a.at) << a.step;
        EXPECT_EQ(inspector->StatusLine->Text(), a.status);
    }
}

// The lab: the examples' buttons and the typed ends draw a line of one's own on its own picture;
// the view keeps the drawing's; the way back finds the drawing where it was.
TEST_F(InspectorTest, TheLabDrawsOnAPictureOfItsOwn)
{
    const std::string view = PictureRgb();
    EXPECT_FALSE(inspector->DrawingButton->Enabled());
    ASSERT_EQ(inspector->ExampleButtons.size(), 10u);
    for (std::size_t i = 0; i < inspector->ExampleButtons.size(); ++i) {
        SCOPED_TRACE(LabExamples()[i].Name);
        EXPECT_EQ(inspector->ExampleButtons[i]->Text(), LabExamples()[i].Name);
        inspector->ExampleButtons[i]->Click();
        model.DrawLine(LabExamples()[i].From, LabExamples()[i].To);
        EXPECT_EQ(inspector->Inspection().Mode(), TInspectionMode::Lab);
        ExpectShown(model);
        inspector->NextPixelButton->Click();
        model.NextPixel();
        ExpectShown(model);
        EXPECT_EQ(PictureRgb(), view) << "the view shows the drawing still";
    }
    for (std::size_t i = 0; i < 4; ++i)
        inspector->LineFields[i]->SetText(std::vector<std::string>{"10", "20", "2", "17"}[i]);
    inspector->DrawLineButton->Click();
    model.DrawTypedLine({"10", "20", "2", "17"});
    ExpectShown(model);
    const std::vector<std::string> card = Texts(inspector->SegmentLines);
    EXPECT_NE(std::find(card.begin(), card.end(),
                        "From P (10, 20) to Q (2, 17), drawn from Q: dx 8, dy 3, 9 pixels, steps 1 to 9"),
              card.end());
    // A click on the view's picture is the drawing's: not taken in the lab.
    Draw3D->Image->MouseDown(10, 20);
    EXPECT_EQ(inspector->WritesTitle->Text(), "Click a pixel of the picture");
    EXPECT_TRUE(inspector->DrawingButton->Enabled());
    inspector->DrawingButton->Click();
    model.ShowDrawing();
    ExpectShown(model);
    EXPECT_EQ(inspector->Step(), 500);
    EXPECT_EQ(PictureRgb(), view);
}

TEST_F(InspectorTest, PredictsButtonsAskAndAnswer)
{
    inspector->PredictButton->Click();
    model.SetPredicting(true);
    EXPECT_EQ(inspector->PredictButton->Text(), "Predict: on");
    EXPECT_FALSE(inspector->KeptButton->Enabled());
    while (!model.Asking()) {
        inspector->NextPixelButton->Click();
        model.NextPixel();
    }
    ExpectShown(model);
    EXPECT_TRUE(inspector->KeptButton->Enabled());
    EXPECT_EQ(inspector->KeptButton->Text(), "Kept " + PixelText(model.AskedKept()));
    EXPECT_EQ(inspector->MovedButton->Text(), "Moved " + PixelText(model.AskedMoved()));
    inspector->MovedButton->Click();
    model.Choose(true);
    ExpectShown(model);
    EXPECT_EQ(inspector->ScoreText->Text(), model.ScoreText());
    EXPECT_EQ(model.Asked(), 1);
    EXPECT_FALSE(inspector->MovedButton->Enabled());
    EXPECT_EQ(inspector->MovedButton->Text(), "Moved");
    // A Start while the inspector is open is a new drawing: the score starts again.
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(inspector->ScoreText->Text(), "Score: 0 of 0");
    EXPECT_EQ(inspector->Step(), 47148);
}

TEST_F(InspectorTest, AClickOnThePictureListsItsWrites)
{
    Draw3D->Image->MouseDown(49, 304);
    EXPECT_EQ(inspector->WritesTitle->Text(), "Pixel (49, 304): written 4 times");
    EXPECT_EQ(Texts(inspector->WritesLines),
              (std::vector<std::string>{"overdrawn 3 times", "step 26490: segment 2353, line 48 of x",
                                        "step 26491: segment 2354, line 48 of x", "and 2 more"}));
    inspector->NextWriteButton->Click();
    EXPECT_EQ(inspector->Step(), 26490);
}

// The view shows the drawing after the step; closing gives it the whole drawing again.
TEST_F(InspectorTest, TheViewFollowsTheStepAndClosingShowsTheWholeDrawing)
{
    EXPECT_NE(PictureRgb(), GoldenRgb("default.png"));
    inspector->LastButton->Click();
    EXPECT_EQ(PictureRgb(), GoldenRgb("default.png"));
    inspector->FirstButton->Click();
    EXPECT_EQ(PictureRgb(), std::string(750 * 500 * 3, '\xff'));
    inspector->Close();
    EXPECT_FALSE(inspector->Visible());
    EXPECT_EQ(PictureRgb(), GoldenRgb("default.png"));
}

// The trace and the table are of the drawing as it was recorded, whatever the panel holds since.
TEST_F(InspectorTest, TheTraceIsOfTheTextsTheDrawingWasDrawnFrom)
{
    TypeOptions({{"alfa", "60"}});
    EXPECT_EQ(inspector->Inspection().Trace(), model.Trace());
    EXPECT_EQ(inspector->Inspection().Trace().find("\"alfa\":\"60\""), std::string::npos);
}
