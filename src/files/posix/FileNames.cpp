// files/FileNames.h on POSIX systems: a name's parts at its last '/', an identity from stat(2), and
// names compared byte for byte.
#include "files/FileNames.h"

#include <sys/stat.h>

#include <cstring>

std::size_t LastPartStart(std::string_view Name)
{
    const auto slash = Name.find_last_of('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

TNameParts NamePartsOf(const std::string& Name)
{
    const std::size_t start = LastPartStart(Name);
    if (start == 0)
        return {".", Name};
    return {start == 1 ? "/" : Name.substr(0, start - 1), Name.substr(start)};
}

std::optional<std::string> FileIdentity(const std::string& Name)
{
    struct stat status {};
    if (stat(Name.c_str(), &status) != 0)
        return std::nullopt;
    std::string identity(sizeof status.st_dev + sizeof status.st_ino, '\0');
    std::memcpy(identity.data(), &status.st_dev, sizeof status.st_dev);
    std::memcpy(identity.data() + sizeof status.st_dev, &status.st_ino, sizeof status.st_ino);
    return identity;
}

std::string FoldedName(std::string_view Last) { return std::string(Last); }
