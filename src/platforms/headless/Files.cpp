// Nobody is there to keep a file or paste a text.
#include "platforms/headless/HeadlessPlatform.h"

namespace Platform {

void OfferFile(const TFileOffer&) {}
void CopyText(const std::string&) {}

} // namespace Platform
