#pragma once
// Local notifications without an operating-system service: scheduling and cancelling write
// a log line and keep "notifications.json" in the data folder up to date (written
// atomically), so the schedule survives a restart. Nothing is ever delivered; entries whose
// time has passed are dropped when the schedule is read at boot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string channel;
    int64_t fireAtUnix = 0;  // seconds since 1970, UTC
};

class LocalNotifications {
public:
    // Schedules a notification delaySeconds from now. Returns its id (> 0), or 0 when the
    // delay is not a finite number >= 0 (logged).
    static int Schedule(std::string_view title, std::string_view text, double delaySeconds,
                        std::string_view channel = {});
    // Returns false when no scheduled notification has that id.
    static bool Cancel(int id);
    static void CancelAll();
    static const std::vector<LocalNotification>& Scheduled();

    static std::string FilePath();

    // Engine side: reads the schedule from the data folder.
    static void Reset(const std::string& dataDir);

    static constexpr const char* kFileName = "notifications.json";
};

}  // namespace engine
