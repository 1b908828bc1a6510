// Figures measured inside one process on the program's own forms. Each runs in a process of its
// own, since the application object is opened once per process.
#pragma once

namespace bench {

// One Start on Qt's offscreen platform, with every repaint painting; the progress steps alone;
// and what the picture's pixel format costs a repaint.
int StartOffscreen(int argc, char** argv);
// 1,000 Starts in one process with the resident memory before and after.
int Soak(int argc, char** argv);
// The inspector's jumps, with their repaints (figure 6).
int InspectorJumps(int argc, char** argv);

} // namespace bench
