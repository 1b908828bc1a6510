#include "ControlPanel.h"

void TControl_Panel::SetY2(TObject*) {}
