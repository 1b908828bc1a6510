// How the system names files, for telling whether two names reach one file: the folder and the
// last part that a name reaches, the identity of what exists at a name, and a last part as a
// folder compares it. One implementation per system (files/posix, files/win32). A name is the
// bytes given (UTF-8 on Windows), as everywhere in the files layer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where the last part of a name begins: after its last separator ('/'; on Windows also '\' and a
// drive's ':'), 0 when it has none.
std::size_t LastPartStart(std::string_view Name);

// The folder that a name's last part is in, and that last part, as the system reads the name
// without looking at the disk: on POSIX split at its last '/' ("." for a bare name, "/" at the
// root); on Windows split from its full path, where "a.png." is "a.png" and a relative name is
// taken in the current folder.
struct TNameParts {
    std::string Folder;
    std::string Last;
};
TNameParts NamePartsOf(const std::string& Name);

// What exists at the name, links followed, as bytes that another name reaching it gives too (its
// device and inode; its volume and file ID); nothing when nothing can be reached there.
std::optional<std::string> FileIdentity(const std::string& Name);

// A last part as a folder compares names: as it stands on POSIX; on Windows in upper case, as
// Windows' file systems find "A.PNG" under "a.png".
std::string FoldedName(std::string_view Last);
