#pragma once
// Records to and from single-line JSON through the field registry.
//   std::string text = engine::ToJson(record);
//   DataMobFile rec; std::string err;
//   if (!engine::FromJson(text, rec, &err)) ...   // err: 'key "idItem": expected a number, found a string'
// Rules: keys in declaration order (base fields first), enums as integers, floats in their
// shortest round-trip form, Vec2/Vec3/Color as {"x","y"[,"z"]} / {"r","g","b","a"}, byte arrays
// as integer arrays. Reading takes keys in any order, skips unknown keys, leaves missing
// fields alone and fails as a whole (leaving the record untouched) on a value of the wrong type.
#include <string>
#include <string_view>
#include "engine/serial/Fields.h"
#include "engine/serial/JsonValue.h"

namespace engine {

namespace detail {
// Parses text for FromJson; logs and fills error on failure.
bool ParseJsonForRead(std::string_view text, JsonValue& out, std::string_view typeName, std::string* error);
void ReportJsonReadError(std::string_view typeName, const std::string& message, std::string* error);
template <typename T>
std::string TypeNameForMessages() {
    if constexpr (HasFieldList<T>) return FieldsOf<T>().typeName();
    else return ShortTypeName(typeid(T));
}
}  // namespace detail

template <typename T>
JsonValue ToJsonValue(const T& value, FieldContext* user = nullptr) {
    JsonValue out;
    FieldWriteContext ctx;
    ctx.user = user;
    FieldCodec<T>::Write(value, out, ctx);
    return out;
}

template <typename T>
std::string ToJson(const T& value, FieldContext* user = nullptr) {
    return ToJsonValue(value, user).Dump();
}

// Reads into `out`. On failure `out` keeps its previous value.
template <typename T>
bool FromJsonValue(const JsonValue& in, T& out, std::string* error = nullptr, FieldContext* user = nullptr) {
    FieldReadContext ctx;
    ctx.user = user;
    bool ok;
    if constexpr (std::is_copy_assignable_v<T>) {
        T tmp = out;
        ok = FieldCodec<T>::Read(in, tmp, ctx);
        if (ok) out = std::move(tmp);
    } else {
        ok = FieldCodec<T>::Read(in, out, ctx);
    }
    if (!ok) detail::ReportJsonReadError(detail::TypeNameForMessages<T>(), ctx.error(), error);
    return ok;
}

template <typename T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr, FieldContext* user = nullptr) {
    JsonValue doc;
    if (!detail::ParseJsonForRead(text, doc, detail::TypeNameForMessages<T>(), error)) return false;
    return FromJsonValue(doc, out, error, user);
}

}  // namespace engine
