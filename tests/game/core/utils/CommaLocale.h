#pragma once
// Switches the whole process to a locale whose decimal separator is a comma for the life of
// the object: the C locale (printf, strtod) becomes German (or French) when one is installed,
// and the C++ global locale (streams) gets a comma decimal point. isRealLocale tells whether
// the C locale could be switched. (The C++ side is not built from the named locale: the
// standard library leaks a few bytes per named locale, which the leak checker reports.)
#include <clocale>
#include <locale>
#include <string>

namespace twtest {

class CommaLocale {
public:
    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        oldC_ = old ? old : "C";
        oldCpp_ = std::locale::global(std::locale::classic());
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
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
