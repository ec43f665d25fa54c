#pragma once
// Records to and from XML through the field registry: <TypeName> with one child element per
// field (declaration order), lists as repeated <item>, the same number rules as JSON and
// bools as True/False.
//   std::string xml = engine::ToXml(record);
//   engine::FromXml(xml, record, &err);
#include <optional>
#include <string>
#include <string_view>
#include "engine/serial/Fields.h"
#include "engine/serial/JsonValue.h"

namespace engine {

namespace detail {
std::string XmlFromTree(const JsonValue& tree, std::string_view rootName);
// Element tree as JsonValue: an element with child elements becomes an object (members in
// document order, repeats kept), any other element its text.
bool TreeFromXml(std::string_view text, std::string_view rootName, JsonValue& out, std::string* error);
void ReportXmlReadError(std::string_view typeName, const std::string& message, std::string* error);
}  // namespace detail

template <HasFieldList T>
std::string ToXml(const T& record, FieldContext* user = nullptr) {
    JsonValue tree;
    FieldWriteContext ctx;
    ctx.user = user;
    FieldsOf<T>().Write(&record, tree, ctx);
    return detail::XmlFromTree(tree, FieldsOf<T>().typeName());
}

// On failure `record` keeps its previous value.
template <HasFieldList T>
bool FromXml(std::string_view text, T& record, std::string* error = nullptr, FieldContext* user = nullptr) {
    const FieldList& fields = FieldsOf<T>();
    JsonValue tree;
    if (!detail::TreeFromXml(text, fields.typeName(), tree, error)) return false;
    FieldReadContext ctx;
    ctx.user = user;
    ctx.fromXml = true;
    T tmp = record;
    if (!fields.Read(tree, &tmp, ctx)) {
        detail::ReportXmlReadError(fields.typeName(), ctx.error(), error);
        return false;
    }
    record = std::move(tmp);
    return true;
}

}  // namespace engine
