#include "ui/ads/AdsTimeTracker.h"
#include <algorithm>
#include <cstdio>
#include "core/GameConst.h"
#include "core/GameMgr.h"
#include "core/PrefsStore.h"
#include "core/TextConvert.h"
#include "engine/core/Log.h"
#include "ui/ads/AdsRoutineRunner.h"

namespace Tumblewick {

std::string AdsTimeTracker::FormatLocalDate(std::time_t when) {
    std::tm tm{};
    if (!localtime_r(&when, &tm)) return {};
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::optional<std::time_t> AdsTimeTracker::ParseLocalDate(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 ||
        minute < 0 || second < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the local clock decides whether summer time applied then
    const std::time_t when = std::mktime(&tm);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls an impossible day over into the next month (30 February is 1 March).
    if (tm.tm_year != year - 1900 || tm.tm_mon != month - 1 || tm.tm_mday != day) return std::nullopt;
    return when;
}

void AdsTimeTracker::MarkTime(PrefKey key) {
    PrefsStore::Set<std::string>(key, FormatLocalDate(std::time(nullptr)));
}

engine::RoutineHandle AdsTimeTracker::StartIntervalCountdown(PrefKey key, float step, std::function<void(float)> onStep,
                                                             std::function<void()> onDone) {
    const std::string name = TextConvert::ToText(key);
    auto interval = GameConst::IntervalCountDowns.find(name);
    if (interval == GameConst::IntervalCountDowns.end()) {
        engine::Log::Error("Ads: " + name + " has no count-down interval");
        return {};
    }
    // Nothing stored reads as the key table's default, a date long past.
    const std::string stored = PrefsStore::Get<std::string>(key);
    const auto marked = ParseLocalDate(stored);
    if (!marked)
        engine::Log::Warning("Ads: the date stored under " + name + " (\"" + stored +
                             "\") is not a date; the interval counts as over");
    // A date in the future (the clock was set back) counts as just marked.
    const double elapsed = marked ? std::max(0.0, std::difftime(std::time(nullptr), *marked)) : 1e300;
    if (elapsed > static_cast<double>(interval->second)) {
        if (onDone) onDone();
        return {};
    }
    const float left = static_cast<float>(interval->second - elapsed);
    // The root singleton's count-down; the advertising flow's own runner only when there is no
    // root (tools and tests that run the flow on its own).
    if (GameMgr::instance) return GameMgr::instance->StartCountDownt(left, step, std::move(onStep), std::move(onDone));
    AdsRoutineRunner* runner = AdsRoutineRunner::Instance();
    if (!runner) return {};
    return runner->CountDown(left, step, std::move(onStep), std::move(onDone));
}

}  // namespace Tumblewick
