// The picture written to the program's standard output (a pipe, or a file the shell opened), by
// the calls of the system the program is built for: one implementation per system, beside its
// safe replacement (files/posix).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Whether standard output is a terminal, where a picture's bytes are no use to anyone.
bool StandardOutputIsTerminal();

// Writes every byte to standard output; the system's reason when that fails. A reader that has
// gone away is such a failure ("Broken pipe"), not the silent end of the process.
std::optional<std::string> WriteStandardOutput(std::span<const std::uint8_t> Bytes);
