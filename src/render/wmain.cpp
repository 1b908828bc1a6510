// The entry of orthoplot-render on Windows. The command line is UTF-16: the file name reaches the
// files layer exactly as given (files/WideNames.h), and an option's text becomes the panel's
// 8-bit text one code unit a character, as the page takes what the user types: a code unit beyond
// Latin-1 becomes '?'. Messages are written as the bytes they are, without the runtime's
// line-end translation, as on other systems.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/WideNames.h"
#include "numbers/Latin1.h"
#include "render/Render.h"

namespace {

std::string PanelText(const std::string& Argument) { return NarrowToLatin1<wchar_t>(WideName(Argument)); }

} // namespace

int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(NarrowName(argv[i]));
    std::vector<char*> narrow;
    for (std::string& argument : arguments)
        narrow.push_back(argument.data());
    narrow.push_back(nullptr);
    return RenderMain(argc, narrow.data(), PanelText);
}
