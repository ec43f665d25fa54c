/*
 * Converts between JsonValue trees and XML text using pugixml. Writing walks the tree recursively,
 * appends elements under a named root and saves the document as indented UTF-8. Reading parses the
 * text, checks the root's name and the nesting depth, and only then builds the tree recursively.
 * Read failures go through one function that logs them and fills the caller's optional error
 * string.
 */
#include "engine/serial/Xml.h"
#include "engine/core/Log.h"
#include <pugixml.hpp>
#include <sstream>

namespace engine::detail {
namespace {

// Fills a node the caller has already created and named, so array elements become <item> and
// object members take their key as element name. Null adds nothing, which leaves the element
// empty.
void AppendValue(pugi::xml_node node, const JsonValue& v) {
    switch (v.kind()) {
        case JsonValue::Kind::Null: break;
        case JsonValue::Kind::Bool: node.text().set(v.BoolValue() ? "True" : "False"); break;
        case JsonValue::Kind::Number:
        case JsonValue::Kind::String:
            if (!v.Text().empty()) node.text().set(v.Text().c_str());
            break;
        case JsonValue::Kind::Array:
            for (auto& item : v.Items()) AppendValue(node.append_child("item"), item);
            break;
        case JsonValue::Kind::Object:
            for (size_t i = 0; i < v.size(); ++i) AppendValue(node.append_child(v.Keys()[i].c_str()), v.Items()[i]);
            break;
    }
}

// The deepest element nesting the conversion below takes: it recurses once per level, so
// deeper text would run it out of stack. JSON text has the same limit.
constexpr int kMaxDepth = 256;

// True when elements under root (root itself counting 1) nest deeper than limit. Walks the
// tree without recursion; only elements have children.
bool NestsDeeperThan(pugi::xml_node root, int limit) {
    // Text nodes raise depth as well but never trigger the limit. With limit 2, <a><b>t</b></a>
    // passes: the text sits at depth 3, but the deepest element is at 2.
    int depth = 1;
    pugi::xml_node node = root;
    for (;;) {
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            if (++depth > limit && node.type() == pugi::node_element) return true;
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor with a sibling left to visit.
        // Stopping at root keeps the walk from straying into root's own siblings.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root) return false;
        node = node.next_sibling();
    }
}

// An empty element becomes an empty string, not null. In an element that has child elements, any
// text between them is dropped.
void ToTree(pugi::xml_node node, JsonValue& out) {
    bool hasElements = false;
    for (auto child : node.children())
        if (child.type() == pugi::node_element) {
            hasElements = true;
            break;
        }
    if (!hasElements) {
        // Gather every text and CDATA piece (child_value() gives only the first).
        std::string all;
        for (auto child : node.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) all += child.value();
        out = JsonValue::MakeString(std::move(all));
        return;
    }
    out = JsonValue::MakeObject();
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        JsonValue v;
        ToTree(child, v);
        // Add appends without looking for the key, so repeated <item> elements all survive in
        // document order.
        out.Add(child.name(), std::move(v));
    }
}

}  // namespace

std::string XmlFromTree(const JsonValue& tree, std::string_view rootName) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    AppendValue(doc.append_child(std::string(rootName).c_str()), tree);
    std::ostringstream os;
    doc.save(os, "  ", pugi::format_indent, pugi::encoding_utf8);
    return os.str();
}

void ReportXmlReadError(std::string_view typeName, const std::string& message, std::string* error) {
    std::string m = message.empty() ? std::string("unreadable value") : message;
    Log::Warning("Could not read " + std::string(typeName) + " from XML: " + m);
    if (error) *error = std::move(m);
}

bool TreeFromXml(std::string_view text, std::string_view rootName, JsonValue& out, std::string* error) {
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps blank text when it is an element's only content, so a string of
    // one space reads back as a space, while indentation between elements is dropped.
    auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                   pugi::encoding_utf8);
    if (!result) {
        ReportXmlReadError(rootName,
                           "not valid XML (" + std::string(result.description()) + " at offset " +
                               std::to_string(result.offset) + ")",
                           error);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root || std::string_view(root.name()) != rootName) {
        ReportXmlReadError(rootName,
                           "the root element is <" + std::string(root ? root.name() : "") + ">, expected <" +
                               std::string(rootName) + ">",
                           error);
        return false;
    }
    // Must come before ToTree, which recurses once per level. Depth 256 is accepted and 257
    // refused.
    if (NestsDeeperThan(root, kMaxDepth)) {
        ReportXmlReadError(rootName, "elements are nested more than " + std::to_string(kMaxDepth) + " levels deep",
                           error);
        return false;
    }
    ToTree(root, out);
    return true;
}

}  // namespace engine::detail
