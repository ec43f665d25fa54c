/*
 * Holds the notification schedule in memory and mirrors it to a JSON file. Schedule, Cancel and
 * CancelAll change the static list and then call Save, which rewrites the whole document. Reset
 * empties the state and, given a folder, calls Load to read the schedule back, leaving out entries
 * that are past due or lack a usable id or time. Ids come from a counter stored beside the list,
 * so it carries on after a restart.
 */
#include "engine/services/LocalNotifications.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include "engine/services/ServiceCalls.h"

namespace engine {

namespace {

struct NotificationState {
    std::string dataDir;
    std::vector<LocalNotification> scheduled;
    // The id the next Schedule hands out. It starts at 1 because Schedule returns 0 for a refusal.
    int nextId = 1;
};

NotificationState& S() {
    static NotificationState s;
    return s;
}

std::string PathIn(const std::string& dataDir) {
    return Files::Join(dataDir.empty() ? Files::DataDir() : dataDir, LocalNotifications::kFileName);
}

void Save() {
    JsonValue list = JsonValue::MakeArray();
    for (const LocalNotification& n : S().scheduled) {
        JsonValue e = JsonValue::MakeObject();
        e.Add("id", JsonValue::MakeInt(n.id));
        e.Add("title", JsonValue::MakeString(n.title));
        e.Add("text", JsonValue::MakeString(n.text));
        e.Add("channel", JsonValue::MakeString(n.channel));
        e.Add("fireAtUnix", JsonValue::MakeInt(n.fireAtUnix));
        // For people reading the file; Load uses fireAtUnix alone.
        e.Add("fireAtUtc", JsonValue::MakeString(ServiceCalls::UtcText(n.fireAtUnix)));
        list.Push(std::move(e));
    }
    JsonValue doc = JsonValue::MakeObject();
    // The list alone would not do: if #7 was scheduled and then cancelled, only the saved nextId
    // of 8 keeps 7 from being handed out again after a restart.
    doc.Add("nextId", JsonValue::MakeInt(S().nextId));
    doc.Add("scheduled", std::move(list));
    Files::WriteText(PathIn(S().dataDir), doc.Dump() + "\n");  // a failure is logged by Files
}

// Moves an unreadable schedule aside so nothing in it is lost when the next one is written.
void SetAside(const std::string& path, const std::string& why) {
    std::string aside;
    // Looks for the first unused suffix so that earlier set-aside files stay: with ".corrupt-1"
    // present, the next is ".corrupt-2".
    for (int n = 1; n < 1000; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!Files::Exists(aside)) break;
    }
    Log::Warning("Notifications: \"" + path + "\" could not be read (" + why + "); moved to \"" + aside +
                 "\" and starting with an empty schedule");
    Files::Move(path, aside);
}

// Parses the number's own text instead of going through a double, which could not hold every
// 64-bit value exactly.
std::optional<int64_t> IntMember(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = obj.Find(key);
    if (!v || !v->IsNumber()) return std::nullopt;
    return ParseInt64(v->Text());
}

// A member that is absent or not a string reads as "", so an entry without a title or channel
// still loads.
std::string StringMember(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = obj.Find(key);
    return v && v->IsString() ? v->Text() : std::string();
}

void Load() {
    auto& s = S();
    std::string path = PathIn(s.dataDir);
    // No file is the normal first run: the schedule stays empty and nothing is logged.
    if (!Files::IsFile(path)) return;
    std::string text;
    if (!Files::ReadText(path, text)) return;
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    // Points into doc, so doc has to live until the loop below is done.
    const JsonValue* list = doc && doc->IsObject() ? doc->Find("scheduled") : nullptr;
    if (!doc || !list || !list->IsArray()) {
        SetAside(path, doc ? "it should hold an object with a \"scheduled\" list" : error);
        return;
    }
    // A value outside the range leaves nextId at 1, and the loop below lifts it past the ids it
    // loads.
    if (auto next = IntMember(*doc, "nextId"); next && *next > 0 && *next < std::numeric_limits<int>::max())
        s.nextId = static_cast<int>(*next);
    const int64_t now = ServiceCalls::UnixNow();
    size_t dropped = 0;
    for (const JsonValue& e : list->Items()) {
        if (!e.IsObject()) continue;
        auto id = IntMember(e, "id");
        auto fireAt = IntMember(e, "fireAtUnix");
        // Leaving out the largest int keeps n.id + 1 below from overflowing. Entries skipped here
        // do not count as dropped, so they alone cause no rewrite.
        if (!id || !fireAt || *id <= 0 || *id >= std::numeric_limits<int>::max()) continue;
        if (*fireAt <= now) {
            ++dropped;  // the phone would have shown it by now
            continue;
        }
        LocalNotification n;
        n.id = static_cast<int>(*id);
        n.title = StringMember(e, "title");
        n.text = StringMember(e, "text");
        n.channel = StringMember(e, "channel");
        n.fireAtUnix = *fireAt;
        // Keeps new ids clear of loaded ones even when the stored counter is behind: a nextId of 3
        // with an entry #9 becomes 10.
        s.nextId = std::max(s.nextId, n.id + 1);
        s.scheduled.push_back(std::move(n));
    }
    // Without dropped entries the file is left untouched at boot.
    if (dropped > 0) Save();
}

}  // namespace

int LocalNotifications::Schedule(std::string_view title, std::string_view text, double delaySeconds,
                                 std::string_view channel) {
    // About 68 years at most, so the fire time always fits.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0 || delaySeconds > 2.0e9) {
        Log::Warning("Notifications: \"" + std::string(title) + "\" needs a delay of 0 or more seconds; not scheduled");
        return 0;
    }
    auto& s = S();
    // Starts again at 1 before the increment below could overflow.
    if (s.nextId >= std::numeric_limits<int>::max()) s.nextId = 1;
    LocalNotification n;
    n.id = s.nextId++;
    n.title = std::string(title);
    n.text = std::string(text);
    n.channel = std::string(channel);
    // Rounds to the nearest whole second, halves upwards: a delay of 1.5 gives 2 and 0.4 gives 0.
    n.fireAtUnix = ServiceCalls::UnixNow() + static_cast<int64_t>(std::llround(delaySeconds));
    Log::Info("Notifications: scheduled #" + std::to_string(n.id) + " \"" + n.title + "\" for " +
              ServiceCalls::UtcText(n.fireAtUnix));
    s.scheduled.push_back(std::move(n));
    Save();
    // n has been moved from, so the id is read from the stored entry.
    return s.scheduled.back().id;
}

bool LocalNotifications::Cancel(int id) {
    auto& list = S().scheduled;
    auto it = std::find_if(list.begin(), list.end(), [id](const LocalNotification& n) { return n.id == id; });
    if (it == list.end()) return false;
    // Logged before the erase, which invalidates the iterator that the title is read through.
    Log::Info("Notifications: cancelled #" + std::to_string(id) + " \"" + it->title + "\"");
    list.erase(it);
    Save();
    return true;
}

void LocalNotifications::CancelAll() {
    Log::Info("Notifications: cancelled all (" + std::to_string(S().scheduled.size()) + ")");
    S().scheduled.clear();
    Save();
}

// Entries are in the order they were added, not by fire time. One whose time passes during the run
// stays until it is cancelled or the schedule is loaded again.
const std::vector<LocalNotification>& LocalNotifications::Scheduled() { return S().scheduled; }

std::string LocalNotifications::FilePath() { return PathIn(S().dataDir); }

void LocalNotifications::Reset(const std::string& dataDir) {
    // Clears the previous run's entries and counter first, since Load appends to the list and
    // builds its path from dataDir. An empty dataDir reads nothing.
    S() = NotificationState{};
    S().dataDir = dataDir;
    if (!dataDir.empty()) Load();
}

}  // namespace engine
