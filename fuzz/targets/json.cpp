// JSON values (engine/serial/JsonValue): any text either fails with a message or parses to a
// tree whose compact text parses back to the same text.
#include "FuzzSupport.h"
#include "engine/serial/JsonValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    fuzz::OnReaderStack([&] {
        std::string error;
        auto value = engine::JsonValue::Parse(text, &error);
        if (!value) {
            if (error.empty()) fuzz::Broken("a parse failed without a message");
            return;
        }
        const std::string dumped = value->Dump();
        auto again = engine::JsonValue::Parse(dumped, &error);
        if (!again) fuzz::Broken("the dump of a parsed value does not parse: " + error + "\n" + dumped);
        if (again->Dump() != dumped) fuzz::Broken("the dump changed on a second round:\n" + dumped + "\n" + again->Dump());
    });
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
