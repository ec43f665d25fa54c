#pragma once
// The text form of the values the game writes into keys, lists and logs, and the way back.
// Numbers use the invariant format (decimal point) whatever the locale; an enumeration value
// is its member name and reads back from its name in any case, or its number. A point in time
// (DateTime) is written in UTC as "2026-12-30T03:01:30Z", to the second.
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include "engine/serial/Enum.h"
#include "engine/serial/Number.h"

namespace Tumblewick {

// A point in time as the preference store keeps it (whole seconds are kept).
using DateTime = std::chrono::system_clock::time_point;

class TextConvert {
public:
    static std::string DateTimeToText(DateTime t) {
        using namespace std::chrono;
        const sys_seconds s = floor<seconds>(t);
        const sys_days day = floor<days>(s);
        const year_month_day ymd{day};
        const hh_mm_ss<seconds> hms{s - day};
        auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        return std::to_string(static_cast<int>(ymd.year())) + "-" + two(static_cast<unsigned>(ymd.month())) + "-" +
               two(static_cast<unsigned>(ymd.day())) + "T" + two(hms.hours().count()) + ":" +
               two(hms.minutes().count()) + ":" + two(static_cast<long>(hms.seconds().count())) + "Z";
    }
    // "YYYY-MM-DDTHH:MM:SSZ" (the T may be a space, the Z may be left out); nothing otherwise.
    static std::optional<DateTime> DateTimeFromText(std::string_view text) {
        using namespace std::chrono;
        text = engine::TrimAscii(text);
        if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
        if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
            text[13] != ':' || text[16] != ':')
            return std::nullopt;
        auto num = [&](size_t at, size_t len) -> std::optional<int> {
            for (size_t i = at; i < at + len; ++i)
                if (text[i] < '0' || text[i] > '9') return std::nullopt;
            return engine::ParseInt(text.substr(at, len));
        };
        auto y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), se = num(17, 2);
        if (!y || !mo || !d || !h || !mi || !se || *h > 23 || *mi > 59 || *se > 59) return std::nullopt;
        const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
        if (!ymd.ok()) return std::nullopt;
        return DateTime{sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*se}};
    }

    template <typename T>
    static std::string ToText(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return engine::FormatBool(value);
        } else if constexpr (std::is_same_v<V, DateTime>) {
            return DateTimeToText(value);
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
            return DateTimeFromText(text);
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
