// The entry of the page: opens the application, creates the control panel (which sets up the
// view), types the texts that the page's address gives into the panel's fields, clicks "Start"
// when the address asks for it, and runs the event loop.
//   index.html?alfa=120&beta=45&x1=-2.5&x2=2.5&y1=-2&start
// The names are orthoplot-render's options; without y2 the upper bound follows from the others.
// The address follows the panel back: each Start writes the panel's texts into it with "start",
// so that a copy of the address draws the same view, and so does the end of the program, so that
// starting it again keeps what was typed. While the drawing inspector is open the address holds
// its position instead of "start" ("inspect=1&step=K"), and such an address opens the inspector
// there:
//   index.html?alfa=120&beta=45&inspect=1&step=1234
// Beside the picture's other commands, the page offers the mesh as SVG.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/PanelTexts.h"
#include "panel/ControlPanel.h"
#include "panel/Inspector.h"
#include "panel/PanelFields.h"
#include "panel/Program.h"
#include "panel/View3D.h"
#include "platform/Application.h"
#include "platforms/web/Page.h"

namespace {

// What the page keeps beside the program: whether the address asks for a drawing (it did when the
// page was opened, or a Start ran since).
struct TPage {
    TProgram& Program;
    bool Drawn = false;
};

// The panel's ten texts into the address, under their options' names, and the inspector's
// position while it is open.
void ShowPanelInAddress(const TPage& page)
{
    const TPanelTexts panel = TextsOf(*Control_Panel);
    std::vector<std::pair<std::string, std::string>> texts;
    for (const TPanelField field : PanelFields)
        texts.emplace_back(NameOf(field), panel[field]);
    const TInspector* inspector = page.Program.Inspector;
    if (inspector && inspector->Visible()) {
        texts.emplace_back("inspect", "1");
        texts.emplace_back("step", std::to_string(inspector->Step()));
        ReplacePageParameters(texts, {});
        return;
    }
    ReplacePageParameters(texts, page.Drawn ? std::vector<std::string>{"start"} : std::vector<std::string>{});
}

// The inspector, made at once (hidden until the picture's command or the address opens it), writes
// its position into the address as it moves, and the panel's texts when it closes.
void FollowInspectorInAddress(TPage& page)
{
    InspectorOf(page.Program).OnMoved = [&page](TObject*) { ShowPanelInAddress(page); };
}

// Start's handler (DrawSurface), and before it the address; the page hears when the drawing begins and
// when it is done (an error that ends it shows in the error box, which tells the page). Exit's
// handler, and before it the address. The panel's handlers are called directly, with nothing that
// an error must pass on its way out, so that a Start nested in another runs through the same
// functions once more and no others.
void FollowPanelInAddress(TPage& page, TControl_Panel& panel)
{
    panel.Start_Button->OnClick = [&page, &panel](TObject* sender) {
        page.Drawn = true;
        ShowPanelInAddress(page);
        DrawingStarted();
        panel.DrawSurface(sender);
        DrawingEnded();
    };
    panel.Exit_Button->OnClick = [&page, &panel](TObject* sender) {
        ShowPanelInAddress(page);
        panel.Exit(sender);
    };
}

} // namespace

int main(int argc, char** argv)
{
    try {
        TApplication application(argc, argv);
        const auto program = StartProgram(application);
        TPage page{*program};
        FollowPanelInAddress(page, *Control_Panel);
        // The page has no Save As dialog with kinds: the mesh as vector graphics has a command.
        Draw3D->Image->AddCommand({"Save SVG", 0, [](TObject*) { SaveViewSvg(); }});

        std::vector<std::pair<TPanelField, std::string>> texts;
        bool inspect = false;
        std::optional<std::string> step;
        for (auto& [name, text] : PageParameters()) {
            if (name == "start")
                page.Drawn = true;
            else if (name == "inspect")
                inspect = text != "0";
            else if (name == "step")
                step = text;
            else if (const auto field = FieldNamed(name))
                texts.emplace_back(*field, std::move(text));
        }
        if (!texts.empty())
            TypeIntoPanel(*Control_Panel, texts);
        // The panel and the view are shown before the rest is made: the browser paints them at once,
        // and no single task of the start holds it up for long.
        ShowPageSoFar();
        FollowInspectorInAddress(page);
        if (inspect) {
            // The inspector draws the view itself, at the step asked for (said so when it is out
            // of range or no step, as for a step typed into its field).
            page.Drawn = true;
            if (step)
                OpenInspector(*program, *step);
            else
                OpenInspector(*program);
        } else if (page.Drawn) {
            PostClick(*Control_Panel->Start_Button);
        }
        const int status = application.Run();
        ShowPanelInAddress(page);
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orthoplot: %s\n", error.what());
        return 1;
    }
}
