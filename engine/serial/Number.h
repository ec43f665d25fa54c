#pragma once
// Locale-independent number and bool text. Everything goes through to_chars / from_chars,
// so the process locale never changes what is written or read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Shortest text that reads back to the same float, with ".0" added when the text has
// neither a '.' nor an exponent (1 -> "1.0", 12.5 -> "12.5", 1e+20 stays). A NaN or
// infinity is written as "0" and logged.
std::string FormatFloat(float v);
// Fixed number of decimals (the log's time stamp). Never logs; non-finite gives "0".
std::string FormatFloat(double v, int decimals);
// Shortest round-trip text of a double, same ".0" rule as FormatFloat(float).
std::string FormatDouble(double v);
std::string FormatInt(int64_t v);
// "True" / "False".
std::string FormatBool(bool v);

// Parsers take the whole text (surrounding ASCII blanks allowed, a leading '+' allowed) and
// give nothing for anything else: trailing junk, out-of-range values, NaN or infinity.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// "true" / "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// Decimal entry typed by the player: like ParseFloat, but a ',' is taken as the decimal point.
std::optional<float> ParseDecimal(std::string_view text);
std::optional<double> ParseDecimalDouble(std::string_view text);

// Trims ASCII blanks (space, tab, CR, LF, VT, FF) from both ends.
std::string_view TrimAscii(std::string_view text);

}  // namespace engine
