// The headless platform, where nothing is shown: orthoplot-render and the core's tests. The
// smallest complete platform: no events to wait for or process, windows without a frame, and an
// error told on the program's error stream unless the program takes it.
#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Platform.h"

namespace Platform {

void Open(int&, char**) {}
void Close() {}
// Without events the loop would never end; it returns at once.
int Run() { return 0; }
void ProcessMessages() {}
void Terminate() {}
void Halt(int exitCode) { std::exit(exitCode); }
void ShowError(const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}
// Nobody is there to keep a file, or to hear a text.
void OfferFile(const TFileOffer&) {}
void Announce(const std::string&) {}

void CreatePeer(TControl&) {}
void DestroyPeer(TControl&) {}
void DescribeForm(TForm& form, const TFormDescription& description)
{
    form.Placed(description.Left, description.Top, description.Width, description.Height, description.Width,
                description.Height);
}
// A window has no frame: its outer size is its client area.
void SetBounds(TControl& control)
{
    if (control.Kind() != TControlKind::Form)
        return;
    auto& form = static_cast<TForm&>(control);
    form.Placed(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight(), form.ClientWidth(),
                form.ClientHeight());
}
void SetVisible(TControl&) {}
std::optional<TScreenArea> WorkArea(const TForm&) { return std::nullopt; }
void KeepHidden(TForm&, bool) {}
void SetEnabled(TControl&) {}
void ShowText(TControl&) {}
void SetFont(TControl&, const TFontDescription&) {}
void SetTabOrder(TForm&, const std::vector<TControl*>&) {}
void RepaintImage(TImage&) {}
void ShowCommands(TImage&) {}

// Without an event loop no interval passes: a timer never fires by itself.
void CreateTimer(TTimer&) {}
void DestroyTimer(TTimer&) {}
void SetTimer(TTimer&) {}

} // namespace Platform
