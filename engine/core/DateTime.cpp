/*
 * Converts between Unix seconds, calendar fields in the local time zone and fixed-width text.
 * FromUnix and ToUnix go through the C library's tm, which counts years from 1900 and months from
 * 0, while ToText and Parse work on the digits alone and consult no zone. ToUnix and Parse both
 * give nothing for fields that IsValid rejects.
 */
#include "engine/core/DateTime.h"
#include <charconv>
#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
// Exactly `digits` decimal digits at text[pos].
bool ReadField(std::string_view text, size_t pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    // from_chars alone would take "-5" as a number and stop early at "1x", so each character is
    // checked first.
    for (size_t i = 0; i < digits; ++i)
        if (text[pos + i] < '0' || text[pos + i] > '9') return false;
    auto r = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    return r.ec == std::errc{};
}
// Pads with zeros but never cuts: 7 in two digits gives "07", and a negative value is written as
// zero.
void Put(std::string& s, int v, int digits) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v < 0 ? 0 : v);
    int n = static_cast<int>(r.ptr - buf);
    for (int i = n; i < digits; ++i) s += '0';
    s.append(buf, r.ptr);
}
}  // namespace

bool DateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // The month must already be in range here, because DaysInMonth indexes its table with it.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::FromUnix(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    DateTime d;
    if (!localtime_r(&t, &tm)) return d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    return d;
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    return FromUnix(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::optional<int64_t> DateTime::ToUnix() const {
    if (!IsValid()) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the local rules decide whether summer time applied then
    std::time_t t = std::mktime(&tm);
    // -1 is also the real moment one second before 1970 UTC, so it counts as a failure only when
    // that moment's local fields differ from these.
    if (t == static_cast<std::time_t>(-1) && FromUnix(-1) != *this) return std::nullopt;  // -1 is also an error
    return static_cast<int64_t>(t);
}

std::string DateTime::ToText() const {
    std::string s;
    s.reserve(19);
    Put(s, year, 4);
    s += '-';
    Put(s, month, 2);
    s += '-';
    Put(s, day, 2);
    s += 'T';
    Put(s, hour, 2);
    s += ':';
    Put(s, minute, 2);
    s += ':';
    Put(s, second, 2);
    return s;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    DateTime d;
    if (!ReadField(text, 0, 4, d.year) || !ReadField(text, 5, 2, d.month) || !ReadField(text, 8, 2, d.day) ||
        !ReadField(text, 11, 2, d.hour) || !ReadField(text, 14, 2, d.minute) || !ReadField(text, 17, 2, d.second))
        return std::nullopt;
    // Digits in the right places can still name no real day: 2026-02-30 gets this far and fails
    // against 28.
    if (!d.IsValid()) return std::nullopt;
    return d;
}

}  // namespace engine
