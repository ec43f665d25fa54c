#pragma once
// Switches the whole process to a locale whose decimal separator is a comma for the life of
// the object: the C locale (printf, strtod) becomes German (or French) when one is installed,
// and the C++ global locale (streams) gets a comma decimal point. isRealLocale tells whether
// the C locale could be switched. (The C++ side is not built from the named locale: the
// standard library leaks a few bytes per named locale, which the leak checker reports.)
//
// A test that needs the real locale starts with TW_REQUIRE_COMMA_LOCALE(locale): without one
// it fails under CI (CI set, as CI machines do; the set-up installs de_DE.UTF-8), and
// elsewhere it is skipped with the reason, never passed without testing anything.
#include <gtest/gtest.h>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <locale>
#include <string>

namespace twtest {

class CommaLocale {
public:
    // The locales tried, in order (a test of the check itself names one that is missing).
    static constexpr std::initializer_list<const char*> kNames = {"de_DE.UTF-8", "de_DE.utf8", "de_DE",
                                                                  "fr_FR.UTF-8", "fr_FR.utf8"};

    explicit CommaLocale(std::initializer_list<const char*> names = kNames) {
        const char* old = std::setlocale(LC_ALL, nullptr);
        oldC_ = old ? old : "C";
        oldCpp_ = std::locale::global(std::locale::classic());
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        for (const char* name : names) {
            if (!std::setlocale(LC_ALL, name)) continue;
            name_ = name;
            real_ = true;
            return;
        }
        name_ = "classic with a comma decimal point (no comma locale installed)";
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, oldC_.c_str());
        std::locale::global(oldCpp_);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool isRealLocale() const { return real_; }
    const std::string& name() const { return name_; }
    // Running under CI: CI is set to anything but "", "0" or "false".
    static bool UnderCi() {
        const char* ci = std::getenv("CI");
        if (!ci || !*ci) return false;
        std::string v(ci);
        for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return v != "0" && v != "false";
    }
    static std::string MissingReason() {
        return "no comma-decimal locale is installed (de_DE.UTF-8 or fr_FR.UTF-8; scripts/install-deps.sh "
               "generates de_DE.UTF-8)";
    }
    // The C library's decimal separator right now.
    static char CDecimalPoint() {
        const std::lconv* lc = std::localeconv();
        return lc && lc->decimal_point ? lc->decimal_point[0] : '.';
    }

private:
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::string oldC_;
    std::locale oldCpp_;
    std::string name_;
    bool real_ = false;
};

}  // namespace twtest

// Without a real comma locale: a failure under CI, a skip elsewhere (both end the test).
// With one: checks that the C library writes a decimal comma now.
#define TW_REQUIRE_COMMA_LOCALE(locale)                                            \
    do {                                                                           \
        if (!(locale).isRealLocale()) {                                            \
            if (::twtest::CommaLocale::UnderCi())                                  \
                FAIL() << ::twtest::CommaLocale::MissingReason() << " under CI";   \
            GTEST_SKIP() << ::twtest::CommaLocale::MissingReason();                \
        }                                                                          \
        ASSERT_EQ(::twtest::CommaLocale::CDecimalPoint(), ',') << (locale).name(); \
    } while (0)
