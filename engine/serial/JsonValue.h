#pragma once
// A small JSON document tree that keeps number text exactly as written, so floats and
// integers read back without passing through a double, and object keys in their order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue MakeBool(bool v);
    // Raw number text; the caller makes sure it is a valid JSON number.
    static JsonValue MakeNumber(std::string text);
    static JsonValue MakeInt(int64_t v);
    // Float and double by the engine's float rule (shortest round trip, ".0" on integers).
    static JsonValue MakeFloat(float v);
    static JsonValue MakeDouble(double v);
    static JsonValue MakeString(std::string v);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool BoolValue() const { return bool_; }
    // The number's text as written, or the string's value.
    const std::string& Text() const { return text_; }

    // Array elements, or object member values (parallel to Keys()).
    const std::vector<JsonValue>& Items() const { return items_; }
    std::vector<JsonValue>& Items() { return items_; }
    // Object member keys in order (duplicates kept as read).
    const std::vector<std::string>& Keys() const { return keys_; }
    size_t size() const { return items_.size(); }

    // Appends an element to an array (a null value becomes an array first).
    JsonValue& Push(JsonValue v);
    // Appends a member to an object (a null value becomes an object first).
    JsonValue& Add(std::string key, JsonValue v);
    // Replaces the member with that key, or appends it.
    JsonValue& Set(std::string_view key, JsonValue v);
    bool Remove(std::string_view key);
    // The member with that key (the last one when a key repeats), or null.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);

    // Compact single-line text.
    std::string Dump() const;
    void DumpTo(std::string& out) const;

    // Parses one JSON value (a leading UTF-8 byte-order mark is skipped). On bad text returns
    // nothing and, when error is given, a message with line and column.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

    // "a number", "an object", ... for messages.
    static const char* KindName(Kind k);

    // Appends text as a quoted JSON string with escapes.
    static void QuoteTo(std::string& out, std::string_view text);

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<std::string> keys_;
};

}  // namespace engine
