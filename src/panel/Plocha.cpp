#include "ControlPanel.h"

void TControl_Panel::Plocha(TObject*) {}
