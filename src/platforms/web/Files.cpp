// Files that the user keeps: the page offers them as downloads; a text the program copies goes
// on the browser's clipboard.
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platforms/web/WebPlatform.h"

namespace Platform {

// The browser downloads it, as the page's own "Save picture" does.
void OfferFile(const TFileOffer& offer)
{
    orthoplot_offer_file(offer.Name().c_str(), reinterpret_cast<const std::uint8_t*>(offer.Bytes.data()),
                         static_cast<int>(offer.Bytes.size()), offer.Kind->MediaType);
}

void CopyText(const std::string& text) { orthoplot_copy_text(text.data(), static_cast<int>(text.size())); }

} // namespace Platform
