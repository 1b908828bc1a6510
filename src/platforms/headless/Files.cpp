// Nobody is there to keep a file.
#include "platforms/headless/HeadlessPlatform.h"

namespace Platform {

void OfferFile(const TFileOffer&) {}

} // namespace Platform
