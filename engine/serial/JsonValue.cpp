#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"

namespace engine {

JsonValue JsonValue::MakeBool(bool v) {
    JsonValue j;
    j.kind_ = Kind::Bool;
    j.bool_ = v;
    return j;
}
JsonValue JsonValue::MakeNumber(std::string text) {
    JsonValue j;
    j.kind_ = Kind::Number;
    j.text_ = std::move(text);
    return j;
}
JsonValue JsonValue::MakeInt(int64_t v) { return MakeNumber(FormatInt(v)); }
JsonValue JsonValue::MakeFloat(float v) { return MakeNumber(FormatFloat(v)); }
JsonValue JsonValue::MakeDouble(double v) { return MakeNumber(FormatDouble(v)); }
JsonValue JsonValue::MakeString(std::string v) {
    JsonValue j;
    j.kind_ = Kind::String;
    j.text_ = std::move(v);
    return j;
}
JsonValue JsonValue::MakeArray() {
    JsonValue j;
    j.kind_ = Kind::Array;
    return j;
}
JsonValue JsonValue::MakeObject() {
    JsonValue j;
    j.kind_ = Kind::Object;
    return j;
}

JsonValue& JsonValue::Push(JsonValue v) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    items_.push_back(std::move(v));
    return items_.back();
}

JsonValue& JsonValue::Add(std::string key, JsonValue v) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    keys_.push_back(std::move(key));
    items_.push_back(std::move(v));
    return items_.back();
}

JsonValue& JsonValue::Set(std::string_view key, JsonValue v) {
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(v);
        return *existing;
    }
    return Add(std::string(key), std::move(v));
}

bool JsonValue::Remove(std::string_view key) {
    bool removed = false;
    for (size_t i = keys_.size(); i-- > 0;)
        if (keys_[i] == key) {
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    return removed;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (size_t i = keys_.size(); i-- > 0;)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}
JsonValue* JsonValue::Find(std::string_view key) {
    return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->Find(key));
}

const char* JsonValue::KindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a bool";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

void JsonValue::QuoteTo(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void JsonValue::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += bool_ ? "true" : "false"; break;
        case Kind::Number: out += text_.empty() ? "0" : text_; break;
        case Kind::String: QuoteTo(out, text_); break;
        case Kind::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].DumpTo(out);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                QuoteTo(out, keys_[i]);
                out += ':';
                items_[i].DumpTo(out);
            }
            out += '}';
            break;
    }
}

std::string JsonValue::Dump() const {
    std::string s;
    DumpTo(s);
    return s;
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view t) : text(t) {}

    bool Run(JsonValue& out) {
        if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
            static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
            pos = 3;
        SkipBlanks();
        if (!ParseValue(out, 0)) return false;
        SkipBlanks();
        if (pos != text.size()) return Fail("unexpected text after the value");
        return true;
    }

    std::string error;

private:
    static constexpr int kMaxDepth = 256;
    std::string_view text;
    size_t pos = 0;

    bool Fail(std::string_view what) {
        if (!error.empty()) return false;
        size_t line = 1, col = 1;
        for (size_t i = 0; i < pos && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + std::string(what);
        return false;
    }

    void SkipBlanks() {
        while (pos < text.size()) {
            char c = text[pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') ++pos;
            else break;
        }
    }

    bool Literal(std::string_view word) {
        if (text.substr(pos, word.size()) != word) return Fail("unexpected character");
        pos += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return Fail("nested too deeply");
        if (pos >= text.size()) return Fail("unexpected end of text");
        char c = text[pos];
        switch (c) {
            case '{': return ParseObject(out, depth);
            case '[': return ParseArray(out, depth);
            case '"': {
                std::string s;
                if (!ParseString(s)) return false;
                out = JsonValue::MakeString(std::move(s));
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                out = JsonValue::MakeBool(true);
                return true;
            case 'f':
                if (!Literal("false")) return false;
                out = JsonValue::MakeBool(false);
                return true;
            case 'n':
                if (!Literal("null")) return false;
                out = JsonValue();
                return true;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
                return Fail("unexpected character");
        }
    }

    bool Digit() const { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; }

    bool ParseNumber(JsonValue& out) {
        size_t start = pos;
        if (text[pos] == '-') ++pos;
        if (!Digit()) return Fail("bad number");
        if (text[pos] == '0') {
            ++pos;
            if (Digit()) return Fail("bad number (leading zero)");
        } else {
            while (Digit()) ++pos;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            if (!Digit()) return Fail("bad number");
            while (Digit()) ++pos;
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
            if (!Digit()) return Fail("bad number");
            while (Digit()) ++pos;
        }
        out = JsonValue::MakeNumber(std::string(text.substr(start, pos - start)));
        return true;
    }

    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(uint32_t& v) {
        if (pos + 4 > text.size()) return Fail("bad \\u escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text[pos++];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return Fail("bad \\u escape");
            v = v * 16 + static_cast<uint32_t>(d);
        }
        return true;
    }

    bool ParseString(std::string& s) {
        ++pos;  // opening quote
        while (true) {
            if (pos >= text.size()) return Fail("unterminated string");
            char c = text[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
            if (c != '\\') {
                // Copy a run of plain bytes at once.
                size_t start = pos;
                while (pos < text.size() && text[pos] != '"' && text[pos] != '\\' &&
                       static_cast<unsigned char>(text[pos]) >= 0x20)
                    ++pos;
                s.append(text.data() + start, pos - start);
                continue;
            }
            ++pos;
            if (pos >= text.size()) return Fail("unterminated string");
            char e = text[pos++];
            switch (e) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate needs its low half; a lone half becomes U+FFFD.
                        uint32_t lo = 0;
                        if (text.substr(pos, 2) == "\\u") {
                            size_t save = pos;
                            pos += 2;
                            if (!Hex4(lo)) return false;
                            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                            } else {
                                pos = save;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        cp = 0xFFFD;
                    }
                    AppendUtf8(s, cp);
                    break;
                }
                default: --pos; return Fail("bad escape in string");
            }
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        ++pos;
        out = JsonValue::MakeArray();
        SkipBlanks();
        if (pos < text.size() && text[pos] == ']') {
            ++pos;
            return true;
        }
        while (true) {
            SkipBlanks();
            JsonValue item;
            if (!ParseValue(item, depth + 1)) return false;
            out.Push(std::move(item));
            SkipBlanks();
            if (pos >= text.size()) return Fail("unterminated array");
            if (text[pos] == ',') {
                ++pos;
                continue;
            }
            if (text[pos] == ']') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        ++pos;
        out = JsonValue::MakeObject();
        SkipBlanks();
        if (pos < text.size() && text[pos] == '}') {
            ++pos;
            return true;
        }
        while (true) {
            SkipBlanks();
            if (pos >= text.size() || text[pos] != '"') return Fail("expected a key in quotes");
            std::string key;
            if (!ParseString(key)) return false;
            SkipBlanks();
            if (pos >= text.size() || text[pos] != ':') return Fail("expected ':'");
            ++pos;
            SkipBlanks();
            JsonValue value;
            if (!ParseValue(value, depth + 1)) return false;
            out.Add(std::move(key), std::move(value));
            SkipBlanks();
            if (pos >= text.size()) return Fail("unterminated object");
            if (text[pos] == ',') {
                ++pos;
                continue;
            }
            if (text[pos] == '}') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }
};

}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    Parser p(text);
    JsonValue v;
    if (!p.Run(v)) {
        if (error) *error = p.error;
        return std::nullopt;
    }
    return v;
}

}  // namespace engine
