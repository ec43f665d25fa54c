#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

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


// Reading goes through nlohmann's event (SAX) interface, which builds this tree directly.
// The library reports floats with their text as read; an integer comes as its value, and
// since JSON writes an integer only one way, its text is rebuilt exactly ("-0" is the one
// negative integer of value 0).
//
// This reader has always taken three things that the library refuses: numbers beyond the
// range of a double (kept as text like any other), a lone UTF-16 surrogate escape (read as
// U+FFFD) and bytes inside strings that are not UTF-8 (kept as they are). When the library
// refuses a text for one of these, a mended copy is read instead and the original pieces
// are put back into the tree.
namespace {

using Library = nlohmann::json;

constexpr size_t kMaxDepth = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The end of the longest JSON number at text[i] (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?),
// or i when none starts there.
size_t NumberEnd(std::string_view t, size_t i) {
    auto digits = [&](size_t k) {
        while (k < t.size() && IsDigit(t[k])) ++k;
        return k;
    };
    size_t j = i;
    if (j < t.size() && t[j] == '-') ++j;
    if (j < t.size() && t[j] == '0') ++j;
    else if (j < t.size() && IsDigit(t[j])) j = digits(j);
    else return i;
    if (j + 1 < t.size() && t[j] == '.' && IsDigit(t[j + 1])) j = digits(j + 1);
    if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
        size_t k = j + 1;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        if (k < t.size() && IsDigit(t[k])) j = digits(k);
    }
    return j;
}

bool IsJsonNumber(std::string_view t) { return !t.empty() && NumberEnd(t, 0) == t.size(); }

// The end of what the library's lexer takes as one number from text[i] (a '-' or a digit):
// it reads greedily and refuses the token when a required digit is missing ("1.", "1e", "-").
size_t LexedNumberEnd(std::string_view t, size_t i) {
    auto digits = [&](size_t k) {
        while (k < t.size() && IsDigit(t[k])) ++k;
        return k;
    };
    size_t j = i;
    if (j < t.size() && t[j] == '-') ++j;
    if (j < t.size() && t[j] == '0') ++j;
    else j = digits(j);
    if (j < t.size() && t[j] == '.') j = digits(j + 1);
    if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
        ++j;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        j = digits(j);
    }
    return j;
}

// The library reads a float with strtod, after putting the locale's decimal point in place
// of '.'; the same test tells which numbers it finds infinite.
bool BeyondDouble(std::string_view number) {
    std::string t(number);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : t)
        if (c == '.') c = point;
    return std::isinf(std::strtod(t.c_str(), nullptr));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits of a \u escape at text[at], or -1.
long Hex4(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return -1;
    long v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        int d = HexDigit(text[i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Length of the well-formed UTF-8 sequence at text[i] (a byte of 0x80 or above), or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
    const unsigned b = at(0);
    if (b >= 0xC2 && b <= 0xDF) return cont(at(1)) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        const unsigned lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        return cont(at(1), lo, hi) && cont(at(2)) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        return cont(at(1), lo, hi) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    }
    return 0;
}

// A byte that is not UTF-8 travels through the library as one of 128 private-use characters
// (plane 16, four UTF-8 bytes each) and is turned back into the byte in the tree. Should the
// text hold characters of that block itself, another block is tried, and in the end U+FFFD.
constexpr size_t kStandInSize = 4;
constexpr uint32_t kStandInBlocks[] = {0x10FF80, 0x10FE00, 0x10F000, 0x10C000};
void AppendStandIn(std::string& out, uint32_t block, unsigned char byte) {
    const uint32_t cp = block + (byte - 0x80u);
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// A copy of the text that the library accepts where the original had only the three
// things above.
struct Mended {
    struct BigNumber {
        size_t ordinal;  // among all numbers of the text, in order
        std::string text;
    };
    std::string text;
    std::vector<BigNumber> bigNumbers;
    // Where a replacement for a byte that is not UTF-8 starts in text, and how many bytes
    // longer than the one byte it is.
    std::vector<size_t> byteMarks;
    size_t markGrowth = 0;
    uint32_t standInBlock = 0;  // 0: U+FFFD

    // The offset in the original text of an offset in the mended one.
    size_t Original(size_t at) const {
        size_t shift = 0;
        for (size_t mark : byteMarks) {
            if (at < mark + 1 + markGrowth) {
                if (at > mark) return mark - shift;
                break;
            }
            shift += markGrowth;
        }
        return at - shift;
    }
};

// standInBlock: the first of the stand-in characters for bytes that are not UTF-8, or 0 for
// U+FFFD.
Mended Mend(std::string_view in, uint32_t standInBlock) {
    Mended m;
    m.standInBlock = standInBlock;
    m.markGrowth = standInBlock ? kStandInSize - 1 : 2;
    m.text.reserve(in.size() + 16);
    size_t ordinal = 0;
    bool inString = false;
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (!inString) {
            if (c == '"') {
                inString = true;
            } else if (c == '-' || IsDigit(c)) {
                const size_t j = LexedNumberEnd(in, i);
                const std::string_view token = in.substr(i, j - i);
                // A number token starts after a blank or a bracket; one glued to what comes before
                // is an error the library reports on its own.
                const bool fresh = i == 0 || !IsNumberChar(in[i - 1]);
                if (fresh && token.size() >= 3 && IsJsonNumber(token) && BeyondDouble(token)) {
                    m.bigNumbers.push_back({ordinal, std::string(token)});
                    // Zero with an exponent, of the same length: what follows the number lexes
                    // as it did, and later positions stay where they were.
                    m.text += "0e";
                    m.text.append(token.size() - 2, '0');
                } else {
                    m.text += token;
                }
                ++ordinal;
                i = j;
                continue;
            }
            m.text += c;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
        } else if (c == '\\' && i + 1 < in.size()) {
            size_t len = 2;
            if (in[i + 1] == 'u') {
                const long cp = Hex4(in, i + 2);
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    const long lo = in.substr(i + 6, 2) == "\\u" ? Hex4(in, i + 8) : -1;
                    if (lo >= 0xDC00 && lo <= 0xDFFF) {
                        len = 12;
                    } else {
                        m.text += "\\ufffd";
                        i += 6;
                        continue;
                    }
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    m.text += "\\ufffd";
                    i += 6;
                    continue;
                } else if (cp >= 0) {
                    len = 6;
                }
            }
            m.text.append(in.substr(i, len));
            i += len;
            continue;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            if (size_t n = Utf8Length(in, i)) {
                m.text.append(in.substr(i, n));
                i += n;
                continue;
            }
            m.byteMarks.push_back(m.text.size());
            if (standInBlock) AppendStandIn(m.text, standInBlock, static_cast<unsigned char>(c));
            else m.text += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        m.text += c;
        ++i;
    }
    return m;
}

// Passes the text to the library and counts the bytes it has taken, so that a refusal of the
// tree builder (nesting too deep) can name its place.
class CountingReader {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    CountingReader(const char* p, size_t* taken) : p_(p), taken_(taken) {}
    reference operator*() const { return *p_; }
    CountingReader& operator++() {
        ++p_;
        ++*taken_;
        return *this;
    }
    CountingReader operator++(int) {
        CountingReader before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingReader& o) const { return p_ == o.p_; }
    bool operator!=(const CountingReader& o) const { return p_ != o.p_; }

private:
    const char* p_;
    size_t* taken_;
};

// Start of the string token whose text ends before index `from` (the opening quote: the
// nearest '"' before it that is not escaped).
size_t OpeningQuote(std::string_view text, size_t from) {
    for (size_t j = std::min(from, text.size()); j-- > 0;) {
        if (text[j] != '"') continue;
        size_t slashes = 0;
        while (slashes < j && text[j - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0) return j;
    }
    return 0;
}

// Start of the number token that ends at `end`, or that the library gave up on at `end`:
// the run of number characters before it is split into tokens the way the lexer splits it.
size_t NumberStart(std::string_view text, size_t end) {
    size_t s = end;
    while (s > 0 && IsNumberChar(text[s - 1])) --s;
    while (s < end) {
        if (text[s] != '-' && !IsDigit(text[s])) {
            ++s;
            continue;
        }
        const size_t e = LexedNumberEnd(text, s);
        if (e >= end) break;
        s = e;
    }
    return std::min(s, end);
}

// Start of the complete token that ends just before `end`.
size_t TokenStart(std::string_view text, size_t end) {
    if (end == 0) return 0;
    const char last = text[end - 1];
    if (last == '"') return OpeningQuote(text, end - 1);
    if (last == 'l' && end >= 4) return end - 4;  // null
    if (last == 'e' && end >= 4) return text[end - 4] == 't' || end < 5 ? end - 4 : end - 5;  // true, false
    if (IsNumberChar(last)) return NumberStart(text, end);
    return end - 1;
}

// Start of a literal the library gave up on at `bad`: the letters before it that begin true,
// false or null, if any.
size_t LiteralStart(std::string_view text, size_t bad) {
    for (size_t k = 4; k >= 1; --k) {
        if (k > bad) continue;
        const std::string_view before = text.substr(bad - k, k);
        for (std::string_view word : {"true", "false", "null"})
            if (k < word.size() && word.substr(0, k) == before) return bad - k;
    }
    return bad;
}

struct Failure {
    size_t at = 0;
    std::string what;
    bool mendable = false;  // refused for something a mended copy gets through
};

// Turns the library's refusal into this reader's own words and place. `taken` is the lexer's
// count of bytes read (the end of the text counting as one, a number's look-ahead byte not):
// the last of them is the byte it stopped at, or for an unexpected but well-formed token
// that token's last byte.
Failure Describe(std::string_view text, size_t taken, const Library::exception& ex) {
    Failure f;
    const std::string message = ex.what();
    if (ex.id == 406) {  // a number beyond the range of a double
        f.at = TokenStart(text, std::min(taken, text.size()));
        f.what = "number out of range";
        f.mendable = true;
        return f;
    }
    const size_t bad = taken ? std::min(taken - 1, text.size()) : 0;
    std::string context = "value", rest = message;
    static constexpr std::string_view kSyntax = "syntax error while parsing ";
    if (size_t s = message.find(kSyntax); s != std::string::npos) {
        const size_t from = s + kSyntax.size();
        const size_t dash = message.find(" - ", from);
        if (dash != std::string::npos) {
            context = message.substr(from, dash - from);
            rest = message.substr(dash + 3);
        }
    }
    auto starts = [&](std::string_view p) { return rest.compare(0, p.size(), p) == 0; };
    auto has = [&](std::string_view p) { return rest.find(p) != std::string::npos; };
    const bool lexical = !starts("unexpected ");  // the text itself is not JSON at that byte
    // The library also stops at a NUL byte, as at the end of the text.
    const bool atNul = taken >= 1 && taken <= text.size() && text[taken - 1] == '\0';
    const bool atEnd = starts("unexpected end of input") && !atNul;

    if (lexical) {
        if (has("surrogate") || has("ill-formed UTF-8")) f.mendable = true;
        const bool inString = starts("invalid string");
        if (starts("invalid literal")) f.at = LiteralStart(text, bad);
        else if (inString) f.at = OpeningQuote(text, bad);
        else if (starts("invalid number")) f.at = NumberStart(text, bad);
        else f.at = 0;  // a broken byte-order mark
        if (!has("; expected end of input") && (context == "value" || (context == "object key" && inString))) {
            // What is wrong inside the token, at the byte where it went wrong.
            if (!starts("invalid literal") && !starts("invalid BOM")) f.at = bad;
            const bool escape = starts("invalid string: forbidden character after backslash");
            if (starts("invalid string: missing closing quote") || (escape && bad == text.size()))
                f.what = "unterminated string";
            else if (starts("invalid string: control character")) f.what = "control character in string";
            else if (escape) f.what = "bad escape in string";
            else if (has("surrogate") || has("'\\u'")) f.what = "bad \\u escape";
            else if (has("ill-formed UTF-8")) f.what = "bad UTF-8 in string";
            else if (starts("invalid number")) f.what = "bad number";
            else f.what = "unexpected character";
            return f;
        }
    } else if (atEnd) {
        f.at = text.size();
    } else if (atNul) {
        f.at = taken - 1;
    } else {
        f.at = TokenStart(text, std::min(taken, text.size()));
    }
    // A number straight after a "0": the first number had a leading zero.
    if (f.at > 0 && f.at < text.size() && IsDigit(text[f.at])) {
        const size_t before = NumberStart(text, f.at);
        const std::string_view zero = text.substr(before, f.at - before);
        if (zero == "0" || zero == "-0") {
            f.what = "bad number (leading zero)";
            return f;
        }
    }

    if (has("; expected end of input")) f.what = "unexpected text after the value";
    else if (context == "object key") f.what = "expected a key in quotes";
    else if (context == "object separator") f.what = "expected ':'";
    else if (context == "object") f.what = atEnd ? "unterminated object" : "expected ',' or '}'";
    else if (context == "array") f.what = atEnd ? "unterminated array" : "expected ',' or ']'";
    else f.what = atEnd ? "unexpected end of text" : "unexpected character";
    return f;
}

// Builds the tree from the library's events.
class TreeBuilder {
public:
    using Integer = Library::number_integer_t;
    using Unsigned = Library::number_unsigned_t;
    using Float = Library::number_float_t;
    using String = Library::string_t;
    using Binary = Library::binary_t;

    TreeBuilder(std::string_view text, const size_t* taken, const Mended* mended)
        : text_(text), taken_(taken), mended_(mended) {}

    bool null() { return Put(JsonValue()); }
    bool boolean(bool v) { return Put(JsonValue::MakeBool(v)); }
    bool number_integer(Integer v) {
        // Only a leading '-' makes an integer signed: a 0 here was written "-0".
        return Number(v == 0 ? std::string("-0") : FormatInt(v));
    }
    bool number_unsigned(Unsigned v) { return Number(std::to_string(v)); }
    bool number_float(Float, const String& text) {
        std::string t = text;
        // The library puts the locale's decimal point in the text; JSON's is '.'.
        for (char& c : t)
            if (!IsNumberChar(c)) c = '.';
        return Number(std::move(t));
    }
    bool string(String& v) {
        RestoreBytes(v);
        return Put(JsonValue::MakeString(std::move(v)));
    }
    bool binary(Binary&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
    bool key(String& k) {
        RestoreBytes(k);
        key_ = std::move(k);  // the member's value comes next
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
    bool end_array() { return Close(); }
    // position: the bytes the library's lexer has read (the end of the text counting as one).
    bool parse_error(std::size_t position, const std::string&, const Library::exception& ex) {
        failure_ = Describe(text_, position, ex);
        return false;
    }

    JsonValue& root() { return root_; }
    const std::optional<Failure>& failure() const { return failure_; }
    size_t restoredBytes() const { return restored_; }

private:
    enum class Token { Bracket, Scalar, Number };
    // Stops hostile nesting before the tree (built and freed recursively) gets that deep.
    bool TooDeep(Token what) {
        if (open_.size() <= kMaxDepth) return false;
        // The place of the value: a bracket has just been read, a scalar has been read to
        // its end, a number with the byte after it.
        size_t end = std::min(*taken_, text_.size());
        if (what == Token::Number && end > 0 && !IsNumberChar(text_[end - 1])) --end;
        failure_ = Failure{what == Token::Bracket && end > 0 ? end - 1 : TokenStart(text_, end), "nested too deeply"};
        return true;
    }
    // Adds a value to the container being read. The containers that are open are each the
    // last item of the one around them, which gets nothing else until they are closed, so
    // pointers to them stay valid.
    JsonValue* Place(JsonValue v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        JsonValue* top = open_.back();
        return top->IsObject() ? &top->Add(std::move(key_), std::move(v)) : &top->Push(std::move(v));
    }
    bool Put(JsonValue v, Token what = Token::Scalar) {
        if (TooDeep(what)) return false;
        Place(std::move(v));
        return true;
    }
    bool Open(JsonValue container) {
        if (TooDeep(Token::Bracket)) return false;
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }
    bool Number(std::string text) {
        if (mended_ && next_ < mended_->bigNumbers.size() && mended_->bigNumbers[next_].ordinal == ordinal_)
            text = mended_->bigNumbers[next_++].text;
        ++ordinal_;
        return Put(JsonValue::MakeNumber(std::move(text)), Token::Number);
    }
    void RestoreBytes(std::string& s) {
        if (!mended_ || !mended_->standInBlock || mended_->byteMarks.empty()) return;
        const uint32_t block = mended_->standInBlock;
        const char lead = static_cast<char>(0xF0 | (block >> 18));
        if (s.find(lead) == std::string::npos) return;
        std::string out;
        out.reserve(s.size());
        for (size_t i = 0; i < s.size();) {
            if (s[i] == lead && i + kStandInSize <= s.size()) {
                // The library hands over well-formed UTF-8 only.
                const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
                const uint32_t cp = (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
                if (cp >= block && cp < block + 128) {
                    out += static_cast<char>(cp - block + 0x80);
                    ++restored_;
                    i += kStandInSize;
                    continue;
                }
            }
            out += s[i++];
        }
        s = std::move(out);
    }

    std::string_view text_;
    const size_t* taken_;
    const Mended* mended_;
    JsonValue root_;
    std::vector<JsonValue*> open_;  // the containers being read, innermost last
    std::string key_;
    std::optional<Failure> failure_;
    size_t ordinal_ = 0, next_ = 0, restored_ = 0;
};

struct Attempt {
    std::optional<JsonValue> value;
    Failure failure;
    size_t restoredBytes = 0;
};

Attempt Read(std::string_view text, const Mended* mended) {
    Attempt a;
    size_t taken = 0;
    TreeBuilder builder(text, &taken, mended);
    const bool ok = Library::sax_parse(CountingReader(text.data(), &taken),
                                       CountingReader(text.data() + text.size(), &taken), &builder,
                                       Library::input_format_t::json, /*strict=*/true, /*ignore_comments=*/false);
    if (ok) {
        // The library takes a NUL byte for the end of the text; JSON allows none after the value.
        if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
            a.failure = {static_cast<size_t>(static_cast<const char*>(nul) - text.data()),
                         "unexpected text after the value", false};
            return a;
        }
        a.value = std::move(builder.root());
        a.restoredBytes = builder.restoredBytes();
        return a;
    }
    if (builder.failure()) a.failure = *builder.failure();
    else a.failure = {std::min(taken, text.size()), "unreadable JSON", false};
    return a;
}

std::string Where(std::string_view text, size_t at) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    Attempt a = Read(text, nullptr);
    size_t at = a.failure.at;
    if (!a.value && a.failure.mendable) {
        for (size_t i = 0; i <= std::size(kStandInBlocks); ++i) {
            const uint32_t block = i < std::size(kStandInBlocks) ? kStandInBlocks[i] : 0;
            const Mended m = Mend(text, block);
            a = Read(m.text, &m);
            at = m.Original(a.failure.at);
            // Done unless the text holds stand-in characters of its own.
            if (!a.value || m.byteMarks.empty() || a.restoredBytes == m.byteMarks.size()) break;
        }
    }
    if (a.value) return std::move(a.value);
    if (error) *error = Where(text, at) + ": " + a.failure.what;
    return std::nullopt;
}

}  // namespace engine
