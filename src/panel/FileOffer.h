// A file the program offers the user to keep (Application::OfferFile), described by its kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/FileKinds.h"
#include "platform/Application.h"

// The offer of the bytes as a file of the kind, proposed under BaseName with the kind's ending,
// asked for in a dialog of the title ("Save Trace").
TFileOffer FileOffer(const TFileKind& Kind, const std::string& Title, const std::string& BaseName, std::string Bytes);
TFileOffer FileOffer(const TFileKind& Kind, const std::string& Title, const std::string& BaseName,
                     const std::vector<std::uint8_t>& Bytes);
