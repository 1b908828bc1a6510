#include "panel/Program.h"

#include "files/FileKinds.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "panel/Inspector.h"
#include "panel/PanelFields.h"
#include "panel/TurnProgress.h"
#include "panel/View3D.h"
#include "platform/Application.h"

TApplication* Application = nullptr;

namespace {

const char* const ShowPanelCaption = "Show Panel";

// "Show Panel": brings the hidden panel back, the active window again, and goes away.
void ShowPanel(TObject*)
{
    Draw3D->Image->RemoveCommand(ShowPanelCaption);
    Control_Panel->SetVisible(true);
}

// Closing the panel hides it, as closing any window but the main one does; while it is hidden the
// picture offers "Show Panel".
void OfferPanelWhileHidden()
{
    Control_Panel->SetCloseAction([] {
        Control_Panel->SetVisible(false);
        Draw3D->Image->RemoveCommand(ShowPanelCaption);
        Draw3D->Image->AddCommand({ShowPanelCaption, 0, ShowPanel});
    });
}

// "Save Animation...": the turn of the panel as it stands, offered to the user as a GIF file.
void SaveTurnAnimation(TProgram& program)
{
    if (!program.TurnProgress)
        Application->CreateForm(program.TurnProgress);
    if (program.TurnProgress->Running())
        return;
    const auto gif = program.TurnProgress->MakeTurn(TextsOf(*Control_Panel), Draw3D->Image->Width(),
                                                    Draw3D->Image->Height());
    if (gif)
        Application->OfferFile(
            TFileOffer{"Save Animation", "orthoplot-turn", &GifKind(), std::string(gif->begin(), gif->end())});
}

// The inspector follows the panel's drawings and the clicks on the picture while it is shown.
void WireInspector(TProgram& program)
{
    Draw3D->Image->OnMouseDown = [&program](TObject*, std::int32_t x, std::int32_t y) {
        if (program.Inspector && program.Inspector->Visible())
            program.Inspector->PickPixel({x, y});
    };
    Control_Panel->OnDrawingEnded = [&program](TObject*) {
        if (program.Inspector)
            program.Inspector->DrawingEnded();
    };
}

} // namespace

std::unique_ptr<TProgram> StartProgram(TApplication& application)
{
    Application = &application;
    InitFloatEnvironment();
    Application->Initialize();
    Application->CreateForm(Control_Panel);
    auto program = std::make_unique<TProgram>();
    if (!Draw3D)
        return program;
    TProgram& shell = *program;
    Draw3D->Image->AddCommand({"Inspect Drawing", 'I', [&shell](TObject*) { OpenInspector(shell); }});
    Draw3D->Image->AddCommand({"Save Animation...", 0, [&shell](TObject*) { SaveTurnAnimation(shell); }});
    Draw3D->Image->VectorPicture = ViewSvg;
    WireInspector(shell);
    OfferPanelWhileHidden();
    return program;
}

TInspector& InspectorOf(TProgram& Program)
{
    if (!Program.Inspector) {
        Application->CreateForm(Program.Inspector);
        Program.Inspector->Follow(*Control_Panel, *Draw3D);
    }
    return *Program.Inspector;
}

void OpenInspector(TProgram& Program, std::int64_t k) { InspectorOf(Program).Inspect(k); }

void OpenInspector(TProgram& Program, const std::string& Step) { InspectorOf(Program).InspectTyped(Step); }

std::string ViewSvg()
{
    return SvgKind().EncodeVector(
        TDrawingRecord::Of(Control_Panel->Sweep.Panel, Draw3D->Image->Width(), Draw3D->Image->Height()));
}

void SaveViewSvg() { Application->OfferFile(TFileOffer{"Save SVG", "orthoplot", &SvgKind(), ViewSvg()}); }
