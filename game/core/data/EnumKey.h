#pragma once
// A key made of an enumeration value together with its enumeration, so that equal numbers of
// different enumerations never match (PrefabKey 6 and ObjectId 6 are different keys).
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include "engine/serial/Enum.h"

namespace Tumblewick {

struct EnumKey {
    const engine::EnumInfo* info = nullptr;
    int64_t value = 0;

    EnumKey() = default;
    template <engine::NamedEnum E>
    EnumKey(E v) : info(&engine::EnumInfoOf<E>()), value(static_cast<int64_t>(v)) {}

    // The enumeration's type name ("" for an empty key).
    std::string TypeName() const { return info ? info->typeName() : std::string(); }
    // "PrefabKey.BulletPistol"; for messages.
    std::string ToText() const { return info ? info->typeName() + "." + info->Format(value) : std::string("(no key)"); }
    template <engine::NamedEnum E>
    bool Is() const { return info == &engine::EnumInfoOf<E>(); }

    bool operator==(const EnumKey& o) const { return info == o.info && value == o.value; }
    // Ordered by enumeration name, then value (stable from run to run).
    std::strong_ordering operator<=>(const EnumKey& o) const {
        if (info != o.info) {
            const int c = TypeName().compare(o.TypeName());
            if (c != 0) return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
            return std::less<const void*>()(info, o.info) ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        return value <=> o.value;
    }
};

}  // namespace Tumblewick
