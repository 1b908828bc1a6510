// Forms where nothing is shown: a form's place, size and visibility are properties only, and a
// control has no counterpart.
#include "Forms.h"
#include "Application.h"
#include "Peer.h"

std::int32_t TForm::Left() const { return FFormLeft; }
std::int32_t TForm::Top() const { return FFormTop; }
std::int32_t TForm::Width() const { return FFormWidth; }
std::int32_t TForm::Height() const { return FFormHeight; }
void TForm::SetLeft(std::int32_t left) { FFormLeft = left; }
void TForm::SetTop(std::int32_t top) { FFormTop = top; }

// There is no frame: the window is its client area.
std::int32_t TForm::ClientWidth() const { return FClientWidth; }
std::int32_t TForm::ClientHeight() const { return FClientHeight; }
void TForm::SetClientWidth(std::int32_t width) { ResizedByUser(FFormWidth = width < 0 ? 0 : width, FClientHeight); }
void TForm::SetClientHeight(std::int32_t height) { ResizedByUser(FClientWidth, FFormHeight = height < 0 ? 0 : height); }

void TForm::SetVisible(bool visible) { FVisible = visible; }

// A close that nobody can see: the main window's asks the application to end, any other hides.
void TForm::Close()
{
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        FVisible = false;
}

namespace Peer {

void Create(TControl&) {}
void Destroy(TControl&) {}
void Describe(TForm&, const TFormDescription&) {}
void Bounds(TControl&) {}
void Visible(TControl&) {}
void Enabled(TControl&) {}
void Text(TControl&) {}
void Font(TControl&, const TFontDescription&) {}
void TabOrder(TForm&, const std::vector<TControl*>&) {}
void Repaint(TImage&) {}

} // namespace Peer
