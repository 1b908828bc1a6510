// A turn of the mesh as an animation, from the program's own panel: the horizontal angle from its
// text on (0 when that is not a decimal number) in 72 steps of 5 degrees, the other fields as
// they stand, each frame the whole drawing of those texts, as if they were typed and Start
// pressed. While the frames are drawn, a small window says how far it got and can cancel it; the
// panel stays usable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Forms.h"

// The frames of a turn: 72, in steps of 5 degrees, one GIF frame each tenth of a second.
inline constexpr int TurnFrames = 72;
inline constexpr const char* TurnStep = "5";
inline constexpr int TurnDelay = 10; // hundredths of a second

// The horizontal angle's texts of the turn that starts at Alfa.
std::vector<std::string> TurnTexts(const std::string& Alfa);

class TTurnProgress : public TForm {
public:
    TTurnProgress();
    ~TTurnProgress() override;

    TStaticText* FrameText;
    TButton* CancelButton;

    // The turn of the panel as it stands, as an animated GIF; nothing when it was cancelled or
    // the program is ending. A frame whose drawing ends in a fault ends it with that fault, the
    // frame named (std::runtime_error).
    std::optional<std::vector<std::uint8_t>> MakeTurn();
    bool Running() const { return FRunning; }

private:
    bool FRunning = false;
    bool FCancelled = false;
};

extern TTurnProgress* TurnProgress;

// "Save Animation...": the turn, offered to the user as a GIF file (Application::OfferFile).
void SaveTurnAnimation();
