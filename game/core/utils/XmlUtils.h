#pragma once
// Records as XML text and back, through the records' field lists.
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Log.h"
#include "engine/serial/Xml.h"

namespace Tumblewick {

class XmlUtils {
public:
    template <engine::HasFieldList T>
    static std::string Serialize(const T& value) {
        return engine::ToXml(value);
    }
    // Nothing (and a log line naming the fault) when the text is not such a record.
    template <engine::HasFieldList T>
    static std::optional<T> Deserialize(std::string_view text) {
        T value{};
        std::string error;
        if (!engine::FromXml(text, value, &error)) {
            engine::Log::Warning("XML record could not be read: " + error);
            return std::nullopt;
        }
        return value;
    }
};

}  // namespace Tumblewick
