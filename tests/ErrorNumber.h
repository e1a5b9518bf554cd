// The test programs' one way of asking which error a call raises.
#pragma once

#include "foundation/LbxError.h"

#include <QString>
#include <functional>

// The number of the LbxError that the action throws, 0 when it throws none; the error's
// description goes to description when one is given.
inline int ErrorNumberOf(const std::function<void()>& action, QString* description = nullptr)
{
    try {
        action();
    } catch (const LbxError& error) {
        if (description != nullptr)
            *description = error.Description();
        return error.Number();
    }
    return 0;
}
