// What the page's entry asks of the web platform beyond the platform's interface.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"

// The parameters of the page's address, in order, each name with its text ("" when the address
// gives the name alone), decoded; characters outside Latin-1 become "?", as typed into a field.
std::vector<std::pair<std::string, std::string>> PageParameters();

// Queues a click on the button, as if the user had clicked it: the event loop dispatches it.
void PostClick(TButton& button);
