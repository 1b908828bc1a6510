// Without an event loop no interval passes: a timer never fires by itself.
#include "platforms/headless/HeadlessPlatform.h"

namespace Platform {

void CreateTimer(TTimer&) {}
void DestroyTimer(TTimer&) {}
void SetTimer(TTimer&) {}

} // namespace Platform
