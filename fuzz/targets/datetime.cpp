// The local date-time text (engine/core/DateTime): a text that parses writes back as text that
// parses to the same date-time, and converts to a moment without overflow.
#include "FuzzSupport.h"
#include "engine/core/DateTime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::DateTime::Parse(fuzz::Text(data, size));
    if (!parsed) return 0;
    if (!parsed->IsValid()) fuzz::Broken("Parse gave an invalid date-time: " + parsed->ToText());
    const std::string text = parsed->ToText();
    auto again = engine::DateTime::Parse(text);
    if (!again || *again != *parsed) fuzz::Broken("\"" + text + "\" does not read back to itself");
    if (auto unix = parsed->ToUnix()) (void)engine::DateTime::FromUnix(*unix).ToText();
    return 0;
}
