// XML records (engine/serial/Xml): read as the game's records (a mob file, an item row); a
// record that reads writes back as XML that reads to the same record.
#include "FuzzSupport.h"
#include "game/core/data/DataMobFile.h"
#include "game/core/data/DataWeapon.h"
#include "engine/serial/Xml.h"

using namespace Tumblewick;

namespace {

template <typename T>
void RoundTrip(std::string_view text) {
    T record{};
    std::string error;
    if (!engine::FromXml(text, record, &error)) {
        if (error.empty()) fuzz::Broken("a record failed without a reason");
        return;
    }
    const std::string xml = engine::ToXml(record);
    T again{};
    if (!engine::FromXml(xml, again, &error)) fuzz::Broken("a record's own XML does not read: " + error + "\n" + xml);
    if (engine::ToXml(again) != xml) fuzz::Broken("a record changed across a round trip:\n" + xml);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    fuzz::OnReaderStack([&] {
        RoundTrip<DataMobFile>(text);
        RoundTrip<DataWeapon>(text);
    });
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNesting(data, size, maxSize, seed);
}
