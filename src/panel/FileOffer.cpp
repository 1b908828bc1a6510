/*
 * Fills in an offer from a kind's ending, description and media type, beside the title and the
 * bytes; the byte-vector form copies its bytes into a string and hands on to the string form.
 */
#include "panel/FileOffer.h"

TFileOffer FileOffer(const TFileKind& Kind, const std::string& Title, const std::string& BaseName, std::string Bytes)
{
    return {.Title = Title,
            .Name = BaseName + Kind.Ending,
            .Description = Kind.Description,
            .Ending = Kind.Ending,
            .MediaType = Kind.MediaType,
            .Bytes = std::move(Bytes)};
}

TFileOffer FileOffer(const TFileKind& Kind, const std::string& Title, const std::string& BaseName,
                     const std::vector<std::uint8_t>& Bytes)
{
    return FileOffer(Kind, Title, BaseName, std::string(Bytes.begin(), Bytes.end()));
}
