#pragma once
// Lines in the engine's debug log.
#include <string>
#include "game/core/utils/TextConvert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tumblewick {

class LogUtil {
public:
    // Any value with a text form (numbers in the invariant format, enumerations by name).
    template <typename T>
    static void Log(const T& message) {
        engine::Log::Info(TextConvert::ToText(message));
    }
    // The same line, linked to a scene object (its name goes with the line).
    template <typename T>
    static void LogWithContext(const T& message, const engine::GameObject* context) {
        engine::Log::Info(TextConvert::ToText(message), context);
    }
};

}  // namespace Tumblewick
