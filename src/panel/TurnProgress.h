// The small window that "Save Animation…" shows while it draws the turn of the panel (the
// horizontal angle from its text on in 72 steps of 5 degrees, lessons/Turn.h): how far it got, and
// Cancel. The panel stays usable between frames.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/PanelTexts.h"
#include "platform/Forms.h"

class TTurnProgress : public TForm {
public:
    TTurnProgress();

    TStaticText* FrameText;
    TButton* CancelButton;

    // The turn of the texts as an animated GIF of Width by Height pixels; nothing when it was
    // cancelled or the program is ending. A text that cannot be read, or a frame whose drawing
    // ends in a fault, ends it with that fault (a frame's named: std::runtime_error).
    std::optional<std::vector<std::uint8_t>> MakeTurn(const TPanelTexts& Texts, std::int32_t Width,
                                                      std::int32_t Height);
    bool Running() const { return FRunning; }

private:
    bool FRunning = false;
    bool FCancelled = false;
};
