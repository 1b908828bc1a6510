// What the page's entry asks of the web platform beyond the platform's interface.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"

// The parameters of the page's address, in order, each name with its text ("" when the address
// gives the name alone), decoded; characters outside Latin-1 become "?", as typed into a field.
std::vector<std::pair<std::string, std::string>> PageParameters();

// Replaces the page's address by one with these parameters, without a new entry in the browser's
// history: each text as name=text, in order, then each flag as its name alone. A copy of the
// address then gives the same parameters to PageParameters.
void ReplacePageParameters(const std::vector<std::pair<std::string, std::string>>& texts,
                           const std::vector<std::string>& flags);

// Gives the browser a turn now, in which it lays out and shows the boxes as the program has made
// them so far, then paints the pictures; the program goes on in tasks of its own. What the user
// does meanwhile waits for the event loop.
void ShowPageSoFar();

// Queues a click on the button, as if the user had clicked it: the event loop dispatches it.
void PostClick(TButton& button);

// A drawing begins in the running handler, also one nested in another: the page describes the
// picture as being drawn from the panel's texts, and tells the user when it is the outermost one.
void DrawingStarted();
// The drawing that began last in the running handler is done. One that an error ends instead ends
// when the error box shows the error, which the page then says stopped it.
void DrawingEnded();
