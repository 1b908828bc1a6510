// The entry of the page: opens the application, creates the control panel (which sets up the
// view), types the texts that the page's address gives into the panel's fields, clicks "Start"
// when the address asks for it, and runs the event loop.
//   index.html?alfa=120&beta=45&x1=-2.5&x2=2.5&y1=-2&start
// The names are orthoplot-render's options; without y2 the upper bound follows from the others.
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "panel/PanelOptions.h"
#include "platform/Application.h"
#include "platform/web/Page.h"

int main(int argc, char** argv)
{
    try {
        TApplication application(argc, argv);
        InitFloatEnvironment();
        application.Initialize();
        application.CreateForm(Control_Panel);

        std::vector<std::pair<const PanelOption*, std::string>> texts;
        bool start = false;
        for (auto& [name, text] : PageParameters()) {
            if (name == "start")
                start = true;
            else if (const PanelOption* option = FindPanelOption(name))
                texts.emplace_back(option, std::move(text));
        }
        if (!texts.empty())
            TypeIntoPanel(texts);
        if (start)
            PostClick(*Control_Panel->Start_Button);
        return application.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orthoplot: %s\n", error.what());
        return 1;
    }
}
