// orthoplot-render's work, whatever the system's entry: the command line read, the Start on the
// program's own forms, the picture written.
#pragma once

#include <string>

// An option's text as the panel's field takes it (a field holds 8-bit characters), from the
// argument as the entry hands it over; nullptr takes the argument's bytes as they stand.
using TPanelTextOf = std::string (*)(const std::string& Argument);

// Runs orthoplot-render on the command line: argv[1..argc-1] as the entry hands them over, a
// file name in the encoding that the files layer's calls take. Returns the exit status, or ends
// the process with it once the picture is written.
int RenderMain(int argc, char** argv, TPanelTextOf PanelText);
