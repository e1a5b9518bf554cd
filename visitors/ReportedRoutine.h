// Runs a routine of a window that reports its own errors: an LbxError goes to the error logger
// under the routine's name and ends the routine; the caller goes on.
#pragma once

#include "database/ErrorLogging.h"
#include "foundation/LbxError.h"

#include <QString>
#include <type_traits>

namespace ReportedRoutine {

// The body's answer, or fallback when it ended by an error.
template <typename Body, typename Result = std::invoke_result_t<Body>>
Result Run(const QString& routine, Body&& body, Result fallback)
{
    try {
        return body();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), routine);
        return fallback;
    }
}

// A body without an answer: True when it ran to its end.
template <typename Body> bool Run(const QString& routine, Body&& body)
{
    return Run(
        routine,
        [&body] {
            body();
            return true;
        },
        false);
}

} // namespace ReportedRoutine
