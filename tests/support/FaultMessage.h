// The message of the floating-point fault that an action raises, or "" when it raises none.
#pragma once

#include <string>

#include "numbers/Exceptions.h"

template <class TAction>
std::string FaultMessage(TAction&& Action)
{
    try {
        Action();
    } catch (const Exception& Fault) {
        return Fault.what();
    }
    return "";
}
