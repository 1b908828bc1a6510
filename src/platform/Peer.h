// What each platform does for the controls and forms: it makes a control's counterpart when the
// control is made, keeps it in step with the control's state and takes it away with the control.
// Each platform defines these functions; only the platform layer calls them.
#pragma once

#include "Forms.h"

namespace Peer {

// After the control's kind, name and parent are set; a form's counterpart is a window.
void Create(TControl& control);
void Destroy(TControl& control);
// A form's stored description, read before its controls are made: font, colour, place and size.
void Describe(TForm& form, const TFormDescription& description);

void Bounds(TControl& control);
void Visible(TControl& control);
void Enabled(TControl& control);
void Text(TControl& control);
void Font(TControl& control, const TFontDescription& font);
// After all controls of a form are made: the keyboard tab order among them.
void TabOrder(TForm& form, const std::vector<TControl*>& stops);
void Repaint(TImage& image);

} // namespace Peer
