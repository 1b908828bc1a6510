// What the page's entry asks of the web platform: the address's parameters, the page shown so far,
// a click posted, and the page told of each drawing.
#include "platforms/web/Page.h"

#include <string>
#include <utility>
#include <vector>

#include "platforms/web/WebPlatform.h"

namespace {

// Part 0 is the parameter's name, part 1 its text. The size is asked first, so that the copy fills
// a string already long enough.
std::string ParameterPart(int index, int part)
{
    std::string text(static_cast<std::size_t>(orthoplot_parameter_size(index, part)), '\0');
    orthoplot_parameter_copy(index, part, text.data());
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> PageParameters()
{
    std::vector<std::pair<std::string, std::string>> parameters;
    // A negative size for the name ends the list; an empty name has size 0 and does not.
    for (int i = 0; orthoplot_parameter_size(i, 0) >= 0; ++i)
        parameters.emplace_back(ParameterPart(i, 0), ParameterPart(i, 1));
    return parameters;
}

void ReplacePageParameters(const std::vector<std::pair<std::string, std::string>>& texts,
                           const std::vector<std::string>& flags)
{
    std::vector<const char*> names, values;
    for (const auto& [name, text] : texts) {
        names.push_back(name.c_str());
        values.push_back(text.c_str());
    }
    for (const std::string& flag : flags) {
        names.push_back(flag.c_str());
        // Null marks a flag; an empty text above still gives a non-null pointer.
        values.push_back(nullptr);
    }
    orthoplot_replace_parameters(names.data(), values.data(), static_cast<int>(names.size()));
}

void DrawingStarted()
{
    std::vector<bool>& drawing = WebPlatform().Drawing;
    // The last entry belongs to the innermost event that DispatchPending is running; ShowError
    // reads it to end a drawing cut short. Outside any handler there is none to mark.
    if (!drawing.empty())
        drawing.back() = true;
    orthoplot_drawing(0, "");
}

void DrawingEnded()
{
    std::vector<bool>& drawing = WebPlatform().Drawing;
    if (!drawing.empty())
        drawing.back() = false;
    orthoplot_drawing(1, "");
}

void ShowPageSoFar()
{
    orthoplot_yield();
    PaintExposedImages();
}

void PostClick(TButton& button)
{
    // Only the id is queued: Dispatch looks the button up again later, and drops the click if none
    // is found.
    if (button.Peer())
        orthoplot_post(static_cast<int>(TPageEvent::Click), button.Peer()->Id);
}
