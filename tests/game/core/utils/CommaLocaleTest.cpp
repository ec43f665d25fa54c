// The comma-locale check that the number tests start with: under CI a missing locale fails
// the test; on a machine with the locale the C library really writes a decimal comma.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include "game/core/utils/CommaLocale.h"

namespace {

// Sets (or clears) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

void RequireALocaleThatIsMissing() {
    twtest::CommaLocale locale({"xx_XX.no-such-locale"});
    TW_REQUIRE_COMMA_LOCALE(locale);
}

TEST(CommaLocaleCheck, AMissingLocaleFailsUnderCi) {
    ScopedEnv ci("CI", "true");
    EXPECT_FATAL_FAILURE(RequireALocaleThatIsMissing(), "no comma-decimal locale is installed");
}

TEST(CommaLocaleCheck, CiIsTakenFromTheEnvironment) {
    struct Case {
        const char* value;
        bool underCi;
    };
    const Case cases[] = {{nullptr, false}, {"", false},    {"0", false}, {"false", false},
                          {"False", false}, {"true", true}, {"1", true},  {"yes", true}};
    for (const Case& c : cases) {
        ScopedEnv ci("CI", c.value);
        EXPECT_EQ(twtest::CommaLocale::UnderCi(), c.underCi) << (c.value ? c.value : "(unset)");
    }
}

TEST(CommaLocaleCheck, TheInstalledLocaleWritesADecimalComma) {
    std::string text;
    {
        twtest::CommaLocale locale;
        TW_REQUIRE_COMMA_LOCALE(locale);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", 1.25);
        text = buf;
    }
    EXPECT_EQ(text, "1,25");
    EXPECT_EQ(twtest::CommaLocale::CDecimalPoint(), '.') << "the locale is put back";
}

}  // namespace
