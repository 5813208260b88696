#pragma once

#include "platform/Failure.h"

#include <functional>

// The failure an action throws, or a Failure numbered 0 when it throws none.
inline Failure failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure;
    }
    return Failure();
}
