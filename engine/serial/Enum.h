#pragma once
// Enumerations with a generated name table.
//
//   TW_ENUM(ColliderShape, Box, Circle, Capsule)          // at namespace scope
//   TW_ENUM(ObjectId, None = 0, Javelin = 12, Shotgun)     // explicit values work too
//   struct Gun { TW_NESTED_ENUM(Mode, Single, Burst) };    // inside a class
//   TW_DESCRIBE_ENUM(LogLevel, Info, Warning, Error)       // names for an enum declared elsewhere
//                                                          // (same namespace as the enum)
//   engine::ToString(ColliderShape::Circle)                -> "Circle"
//   engine::ParseEnum<ObjectId>("javelin")                 -> ObjectId::Javelin (any case by default)
//   engine::ParseEnum<ObjectId>("12")                      -> ObjectId::Javelin (number text)
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>
#include "engine/serial/ForEach.h"

namespace engine {

class EnumInfo {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };
    EnumInfo(std::string typeName, std::vector<Entry> entries);

    const std::string& typeName() const { return typeName_; }
    // Members in declaration order.
    const std::vector<Entry>& entries() const { return entries_; }
    // The first member with that value, or null.
    const std::string* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name, bool anyCase) const;
    // A member name (exact case first, then any case when allowed) or number text.
    // Number text is taken as it stands, even when no member has that value.
    std::optional<int64_t> Parse(std::string_view text, bool anyCase) const;
    bool IsDefined(int64_t value) const { return NameOf(value) != nullptr; }
    // Member name, or the number as text when no member has that value.
    std::string Format(int64_t value) const;

private:
    std::string typeName_;
    std::vector<Entry> entries_;
};

// Every enumeration declared with the macros, by C++ type and by type name.
namespace EnumRegistry {
bool Add(std::type_index type, const EnumInfo* info);
const EnumInfo* Find(std::type_index type);
// First enumeration registered under that name (exact case).
const EnumInfo* FindByName(std::string_view typeName);
}  // namespace EnumRegistry

namespace detail {
// Lets "A = 5" inside the macro read as an expression whose value is the member A.
template <typename E>
struct EnumIgnoreAssign {
    E value;
    constexpr EnumIgnoreAssign(E v) : value(v) {}
    template <typename Any>
    constexpr EnumIgnoreAssign operator=(const Any&) const { return *this; }
};
// Splits the stringified member list ("A = 5, B") into names.
std::vector<EnumInfo::Entry> MakeEnumEntries(const char* memberText, std::initializer_list<int64_t> values);
}  // namespace detail

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { TwEnumInfo(e) } -> std::convertible_to<const EnumInfo&>;
};

template <NamedEnum E>
const EnumInfo& EnumInfoOf() {
    return TwEnumInfo(E{});
}

template <NamedEnum E>
std::string ToString(E value) {
    return EnumInfoOf<E>().Format(static_cast<int64_t>(value));
}

// Text to a member: its name (any case unless exactCase) or its number as text.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool exactCase = false) {
    auto v = EnumInfoOf<E>().Parse(text, !exactCase);
    if (!v) return std::nullopt;
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        if (*v < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            *v > static_cast<int64_t>(std::numeric_limits<U>::max()))
            return std::nullopt;
    } else {
        if (*v < 0 || static_cast<uint64_t>(*v) > static_cast<uint64_t>(std::numeric_limits<U>::max()))
            return std::nullopt;
    }
    return static_cast<E>(static_cast<U>(*v));
}

// Members in declaration order.
template <NamedEnum E>
const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> out;
        for (auto& e : EnumInfoOf<E>().entries()) out.push_back(static_cast<E>(e.value));
        return out;
    }();
    return values;
}

}  // namespace engine

#define TW_ENUM_VALUE_(Name, member) \
    static_cast<int64_t>(((::engine::detail::EnumIgnoreAssign<Name>)Name::member).value),

#define TW_ENUM_INFO_BODY_(Name, ...)                                                         \
    {                                                                                         \
        static const ::engine::EnumInfo info(                                                 \
            #Name, ::engine::detail::MakeEnumEntries(                                         \
                       #__VA_ARGS__, {TW_FOR_EACH_ARG(TW_ENUM_VALUE_, Name, __VA_ARGS__)})); \
        return info;                                                                          \
    }

#define TW_DESCRIBE_ENUM(Name, ...)                                                                        \
    [[maybe_unused]] inline const ::engine::EnumInfo& TwEnumInfo(Name) TW_ENUM_INFO_BODY_(Name, __VA_ARGS__) \
    [[maybe_unused]] inline const bool twEnumRegistered_##Name =                                           \
        ::engine::EnumRegistry::Add(typeid(Name), &TwEnumInfo(Name{}));

#define TW_ENUM(Name, ...)             \
    enum class Name { __VA_ARGS__ };   \
    TW_DESCRIBE_ENUM(Name, __VA_ARGS__)

#define TW_NESTED_ENUM(Name, ...)                                                                   \
    enum class Name { __VA_ARGS__ };                                                                \
    friend const ::engine::EnumInfo& TwEnumInfo(Name) TW_ENUM_INFO_BODY_(Name, __VA_ARGS__)         \
    [[maybe_unused]] static inline const bool twEnumRegistered_##Name =                             \
        ::engine::EnumRegistry::Add(typeid(Name), &TwEnumInfo(Name{}));
