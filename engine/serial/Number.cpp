/*
 * Converts numbers and bools to and from text without keeping any state. The formatters write into
 * stack buffers with to_chars. The number parsers trim the text, drop an optional plus sign, and
 * accept a from_chars result only if it used up everything that was left. ParseBool compares words
 * instead, and the ParseDecimal pair swaps commas for points before taking the normal path.
 */
#include "engine/serial/Number.h"
#include "engine/core/Log.h"
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// ".0" goes on when the shortest text looks like an integer.
void AddPointZero(std::string& s) {
    // An exponent counts too: "12" becomes "12.0", but "1e+20" stays, since "1e+20.0" would not
    // parse.
    for (char c : s)
        if (c == '.' || c == 'e' || c == 'E') return;
    s += ".0";
}

// Trims, drops one leading '+' (from_chars does not take it) and refuses an empty rest.
bool PrepareNumber(std::string_view& text) {
    // Trimming comes before the plus check, so " +5" is read as 5. In "+ 5" the inner blank stays
    // and from_chars refuses it.
    text = TrimAscii(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-1" is not a number.
        if (!text.empty() && text.front() == '-') return false;
    }
    return !text.empty();
}

template <typename F>
std::optional<F> ParseReal(std::string_view text) {
    if (!PrepareNumber(text)) return std::nullopt;
    F v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // from_chars stops quietly at the first character it can't use, so "1.5x" is refused only
    // because ptr falls short of the end.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    // The general format also accepts "inf" and "nan", which get this far without an error.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
    if (!PrepareNumber(text)) return std::nullopt;
    I v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    // "12.0" is refused here, because integer parsing stops at the point.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// The shortest text that reads back as v, always with a point or an exponent; a non-finite
// value is written as 0 with a log line.
template <typename F>
std::string FormatShortest(F v) {
    if (!std::isfinite(v)) {
        Log::Warning("A non-finite number was written as 0");
        return "0";
    }
    char buf[64];
    // With no format argument, to_chars picks the shorter of fixed and scientific notation, so an
    // exponent can appear.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, ptr);
    AddPointZero(s);
    return s;
}

std::string CommaToPoint(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

}  // namespace

std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string FormatFloat(float v) { return FormatShortest(v); }

std::string FormatDouble(double v) { return FormatShortest(v); }

std::string FormatFloat(double v, int decimals) {
    // The log calls this, so it must never log itself.
    if (!std::isfinite(v)) v = 0;
    if (decimals < 0) decimals = 0;
    if (decimals > 17) decimals = 17;
    // The longest result fits: a sign, 309 integer digits, a point and 17 decimals make 328
    // characters.
    char buf[400];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

std::string FormatInt(int64_t v) {
    char buf[32];
    // The longest int64_t text has 20 characters, so this conversion can't run out of room.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, ptr);
}

std::string FormatBool(bool v) { return v ? "True" : "False"; }

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimAscii(text);
    // Only text is folded to lower case, so word must be given in lower case.
    auto equalsNoCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

// "1,5" reads as 1.5 and "1,234" as 1.234. "1,234.5" turns into "1.234.5" and is refused.
std::optional<float> ParseDecimal(std::string_view text) { return ParseFloat(CommaToPoint(text)); }
std::optional<double> ParseDecimalDouble(std::string_view text) { return ParseDouble(CommaToPoint(text)); }

}  // namespace engine
