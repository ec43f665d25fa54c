#pragma once
// The text form of the values the game writes into keys, lists and logs, and the way back.
// Numbers use the invariant format (decimal point) whatever the locale; an enumeration value
// is its member name and reads back from its name in any case, or its number. A point in time
// (DateTime) is the local date and time, written as "2026-12-30T03:01:30".
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include "engine/core/DateTime.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Number.h"

namespace Tumblewick {

// A point in time as the preference store keeps it: the local date and time, to the second.
using DateTime = engine::DateTime;

class TextConvert {
public:
    template <typename T>
    static std::string ToText(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return engine::FormatBool(value);
        } else if constexpr (std::is_same_v<V, DateTime>) {
            return value.ToText();
        } else if constexpr (engine::NamedEnum<V>) {
            return engine::ToString(value);
        } else if constexpr (std::is_enum_v<V>) {
            return engine::FormatInt(static_cast<int64_t>(value));
        } else if constexpr (std::is_same_v<V, float>) {
            return engine::FormatFloat(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            return engine::FormatDouble(static_cast<double>(value));
        } else if constexpr (std::is_integral_v<V>) {
            return engine::FormatInt(static_cast<int64_t>(value));
        } else {
            static_assert(std::is_same_v<V, void>, "no text form for this type");
        }
    }

    // Nothing when the text does not convert.
    template <typename T>
    static std::optional<T> FromText(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            return engine::ParseBool(text);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return DateTime::Parse(engine::TrimAscii(text));
        } else if constexpr (engine::NamedEnum<T>) {
            auto v = engine::ParseEnum<T>(text);
            if (!v) return std::nullopt;
            return v;
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::ParseFloat(text);
        } else if constexpr (std::is_floating_point_v<T>) {
            auto d = engine::ParseDouble(text);
            if (!d) return std::nullopt;
            return static_cast<T>(*d);
        } else if constexpr (std::is_integral_v<T>) {
            auto v = engine::ParseInt64(text);
            if (!v) return std::nullopt;
            if constexpr (std::is_signed_v<T>) {
                if (*v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    *v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            } else {
                if (*v < 0 || static_cast<uint64_t>(*v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            }
            return static_cast<T>(*v);
        } else {
            static_assert(std::is_same_v<T, void>, "no text conversion for this type");
        }
    }
};

}  // namespace Tumblewick
