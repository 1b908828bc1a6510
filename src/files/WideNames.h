// File names on Windows: UTF-16 as the system gives them, and 8-bit text as the program carries
// them. The 8-bit form is UTF-8, extended so that every sequence of UTF-16 code units comes back
// as it was, a lone surrogate included (each surrogate of a lone half written as its own three
// bytes): a name is used exactly as given.
#pragma once

#include <string>

std::string NarrowName(const std::wstring& Wide);
std::wstring WideName(const std::string& Narrow);

// The system's reason for an error code, as FormatMessage words it, without its trailing line
// break and full stop.
std::string SystemReason(unsigned long Error);
