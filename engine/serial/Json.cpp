/*
 * Parses text into a JsonValue for FromJson, and sends both parse and field-reading failures
 * through one reporter that logs a warning and fills the caller's message.
 */
#include "engine/serial/Json.h"
#include "engine/core/Log.h"
#include "engine/serial/Number.h"

namespace engine::detail {

void ReportJsonReadError(std::string_view typeName, const std::string& message, std::string* error) {
    std::string m = message.empty() ? std::string("unreadable value") : message;
    Log::Warning("Could not read " + std::string(typeName) + " from JSON: " + m);
    // Moving comes last because the log line above still reads m; error may be null.
    if (error) *error = std::move(m);
}

bool ParseJsonForRead(std::string_view text, JsonValue& out, std::string_view typeName, std::string* error) {
    if (TrimAscii(text).empty()) {
        ReportJsonReadError(typeName, "the text is empty", error);
        return false;
    }
    std::string parseError;
    auto doc = JsonValue::Parse(text, &parseError);
    if (!doc) {
        ReportJsonReadError(typeName, "not valid JSON (" + parseError + ")", error);
        return false;
    }
    // Reached only on success, so a failed parse leaves out untouched.
    out = std::move(*doc);
    return true;
}

}  // namespace engine::detail
