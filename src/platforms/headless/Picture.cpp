// The picture is the bitmap alone: nothing to put on a screen, no menu for its commands.
#include "platforms/headless/HeadlessPlatform.h"

namespace Platform {

void RepaintImage(TImage&) {}
void ShowCommands(TImage&) {}

} // namespace Platform
