// The entry of orthoplot-render on POSIX systems: the arguments are bytes, taken as they stand,
// the file name too.
#include "render/Render.h"

int main(int argc, char** argv) { return RenderMain(argc, argv, nullptr); }
