#include "engine/io/Prefs.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
#include <variant>
#include <vector>

namespace engine {
namespace {

// Ints are stored as JSON integers, floats always with a '.' or an exponent (the float rule
// guarantees it), strings as strings: the file alone tells the three apart.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

std::string FileText(const Values& values) {
    JsonValue doc = JsonValue::MakeObject();
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) doc.Add(key, JsonValue::MakeInt(*i));
        else if (auto* f = std::get_if<float>(&value)) doc.Add(key, JsonValue::MakeFloat(*f));
        else doc.Add(key, JsonValue::MakeString(std::get<std::string>(value)));
    }
    return doc.Dump();
}

// The store and its writer thread. The values live here; only the main thread changes them,
// always under the mutex, and reads them without it (nobody else changes them). When asked,
// the writer takes the mutex, turns the values as they stand into the file's text, lets go
// and writes the text through the atomic file write. Asks that come while it writes are
// answered together by the next write, of the values as they stand then. The writer never
// logs (the log belongs to the main thread): it hands back a failure's reason.
class Store {
public:
    // The least time from the start of one write to the start of the next, unless someone
    // waits for it.
    static constexpr std::chrono::milliseconds kPause{200};

    struct Result {
        uint64_t tried = 0;    // the change count of the last text written or tried
        uint64_t written = 0;  // ... of the last text written
        std::string error;     // why the last failed write failed
    };

    ~Store() { Stop(); }

    // --- main thread only ---
    bool loaded = false;
    std::string folder;
    // The change count at the last ask.
    uint64_t asked = 0;
    // The reason of the last failed write that was logged, so a folder that keeps refusing is
    // not logged at every change; cleared by a write that succeeds.
    std::string loggedFailure;

    const Values& values() const { return values_; }
    uint64_t changes() const { return changes_; }

    // Changes the values: edit(values) returns whether it changed anything.
    template <typename Edit>
    void Change(Edit edit) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (edit(values_)) ++changes_;
    }

    // Asks for the values as they stand to be written; starts the thread on first use.
    void Ask() {
        asked = changes_;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            path_ = Files::Join(folder, Prefs::kFileName);
            ++asks_;
            if (!thread_.joinable()) {
                stop_ = false;
                thread_ = std::thread([this] { Run(); });
            }
            // A writer busy with an older ask, or pausing, answers this one when it is ready.
            if (!idle_) return;
        }
        wake_.notify_one();
    }

    // Blocks until every ask has been answered, the writer skipping its pause.
    Result Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (answered_ >= asks_) return Current();
        hurry_ = true;
        if (waiting_) wake_.notify_one();
        done_.wait(lock, [this] { return answered_ >= asks_; });
        return Current();
    }

    Result Peek() {
        std::lock_guard<std::mutex> lock(mutex_);
        return Current();
    }

    // Lets the writer answer what it was asked, ends the thread and empties the store.
    void Clear() {
        Stop();
        values_.clear();
        changes_ = asks_ = answered_ = tried_ = written_ = 0;
        error_.clear();
        loaded = false;
        folder.clear();
        asked = 0;
        loggedFailure.clear();
    }

private:
    Result Current() const { return Result{tried_, written_, error_}; }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!thread_.joinable()) return;
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        started_.reset();
        hurry_ = false;
    }

    // The writer must not take the frame loop's processor: woken by the loop, a thread may
    // preempt it at once, and on a busy machine it may share its processor. As a batch thread
    // (no preempting on wake-up) of the lowest priority it runs beside the loop, or when the
    // loop waits for it. Where that is not offered the thread runs as it is.
    static void StepAside() {
#ifdef __linux__
        sched_param param{};
        param.sched_priority = 0;
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
        setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);  // this thread only
#endif
    }

    void Run() {
        StepAside();
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            waiting_ = idle_ = true;
            wake_.wait(lock, [this] { return stop_ || asks_ > answered_; });
            idle_ = false;
            // Asks that come soon after a write wait until kPause has passed since it began,
            // and go together: a stream of changes (one every frame) is written kPause apart,
            // not as often as the disk allows. A waiting flush, or stopping, does not wait.
            if (started_) wake_.wait_until(lock, *started_ + kPause, [this] { return stop_ || hurry_; });
            waiting_ = false;
            if (asks_ == answered_) return;  // stopping, and nothing left to write
            started_ = std::chrono::steady_clock::now();
            const uint64_t ask = asks_, count = changes_;
            const std::string path = path_;
            std::string why;
            bool ok = false;
            try {
                const std::string text = FileText(values_);
                lock.unlock();
                ok = Files::WriteText(path, text, why);
            } catch (const std::exception& e) {
                why = std::string("Writing \"") + path + "\" failed: " + e.what();
            }
            if (!lock.owns_lock()) lock.lock();
            answered_ = ask;
            tried_ = count;
            if (ok) written_ = count;
            else error_ = why;
            if (answered_ >= asks_) hurry_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // an ask or stop, for the writer
    std::condition_variable done_;  // an answered ask, for those waiting on it
    std::thread thread_;
    bool stop_ = false;
    bool waiting_ = false;  // the writer is asleep on wake_, for an ask or in its pause
    bool idle_ = false;     // ... for an ask
    bool hurry_ = false;    // someone waits for the asks to be answered
    std::optional<std::chrono::steady_clock::time_point> started_;  // the last write's start
    Values values_;
    std::string path_;
    uint64_t changes_ = 0;   // changes to the values so far
    uint64_t asks_ = 0;      // writes asked for
    uint64_t answered_ = 0;  // the last ask the writer has answered
    uint64_t tried_ = 0, written_ = 0;
    std::string error_;
};

Store& S() {
    static Store s;
    return s;
}

std::string PathIn(const std::string& folder) { return Files::Join(folder, Prefs::kFileName); }

// "prefs.json.corrupt-<n>" with the first n not in use.
std::string AsideName(const std::string& path) {
    std::string aside;
    for (int n = 1; n < 10000; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!Files::Exists(aside)) break;
    }
    return aside;
}

void MoveAside(const std::string& path, const std::string& why) {
    const std::string aside = AsideName(path);
    if (Files::Move(path, aside))
        Log::Error("Preference file \"" + path + "\" is unreadable (" + why + "); moved to \"" + aside +
                   "\", starting with no preferences");
    else
        Log::Error("Preference file \"" + path + "\" is unreadable (" + why + "); starting with no preferences");
}

// A copy of the file exactly as it is, for values the store is about to drop.
bool CopyAside(const std::string& path, std::string& aside) {
    std::vector<uint8_t> bytes;
    if (!Files::ReadBytes(path, bytes)) return false;
    aside = AsideName(path);
    return Files::WriteBytes(aside, bytes);
}

// Reads preference-file text: the values the store can hold, and the keys of those it cannot
// (numbers out of range, lists, true/false). False with the reason when the text is not a
// preference file at all.
bool ReadValues(std::string_view text, Values& values, std::vector<std::string>& skipped, std::string& why) {
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    if (!doc || !doc->IsObject()) {
        why = doc ? std::string("not a JSON object") : error;
        return false;
    }
    for (size_t i = 0; i < doc->size(); ++i) {
        const std::string& key = doc->Keys()[i];
        const JsonValue& v = doc->Items()[i];
        if (v.IsString()) {
            values[key] = v.Text();
        } else if (v.IsNumber()) {
            const std::string& t = v.Text();
            bool isFloat = t.find_first_of(".eE") != std::string::npos;
            if (isFloat) {
                if (auto f = ParseFloat(t)) values[key] = *f;
                else skipped.push_back(key);
            } else {
                if (auto n = ParseInt(t)) values[key] = *n;
                else skipped.push_back(key);
            }
        } else {
            skipped.push_back(key);
        }
    }
    return true;
}

void StartEmpty(const std::string& folder) {
    Store& s = S();
    s.Clear();
    s.loaded = true;
    s.folder = folder;
}

// Puts what was read into the store. When values were skipped and the file is on disk, the
// file as it was is kept aside first: the next save writes the store without them. Text that
// is not on disk at all is for the next save to write.
void Adopt(Store& s, Values values, const std::vector<std::string>& skipped, const std::string& path, bool onDisk) {
    bool rewrite = !onDisk;
    if (!skipped.empty()) {
        std::string names;
        for (size_t i = 0; i < skipped.size() && i < 5; ++i) {
            if (i) names += ", ";
            names += "\"" + skipped[i].substr(0, 40) + "\"";
        }
        if (skipped.size() > 5) names += ", ...";
        const std::string what = "Preference file \"" + path + "\": " + std::to_string(skipped.size()) +
                                 " unreadable values skipped (" + names + ")";
        std::string aside;
        if (!onDisk) {
            Log::Warning(what);
        } else if (CopyAside(path, aside)) {
            Log::Warning(what + "; the file as it was is kept as \"" + aside + "\"");
            // Written back without them at the next save, so the copy is made once.
            rewrite = true;
        } else {
            Log::Error(what + "; no copy of the file could be kept, and the next save leaves them out");
        }
    }
    s.Change([&](Values& v) {
        v = std::move(values);
        return rewrite;
    });
    if (!rewrite) s.asked = s.changes();
}

void LoadFrom(const std::string& folder) {
    StartEmpty(folder);
    std::string path = PathIn(folder);
    if (!Files::IsFile(path)) return;
    std::string text;
    if (!Files::ReadText(path, text)) {
        // The next save would replace a file nobody has read: keep it aside instead.
        MoveAside(path, "it cannot be read");
        return;
    }
    Values values;
    std::vector<std::string> skipped;
    std::string why;
    if (!ReadValues(text, values, skipped, why)) {
        MoveAside(path, why);
        return;
    }
    Adopt(S(), std::move(values), skipped, path, true);
}

Store& Ready() {
    Store& s = S();
    if (!s.loaded) LoadFrom(Files::DataDir());
    return s;
}

template <typename T>
void SetValue(std::string_view key, T value) {
    Ready().Change([&](Values& values) {
        auto it = values.find(key);
        if (it != values.end()) {
            if (auto* cur = std::get_if<T>(&it->second); cur && *cur == value) return false;
            it->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        return true;
    });
}

template <typename T>
const T* GetValue(std::string_view key) {
    const Values& values = Ready().values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Logs what the writer reported, once per reason; true when every change asked for is on
// disk.
bool Report(Store& s, const Store::Result& r) {
    if (r.written < r.tried && r.error != s.loggedFailure) {
        s.loggedFailure = r.error;
        Log::Error("Preferences could not be saved (" + r.error + "); they are tried again after the next change");
    } else if (r.written == r.tried && r.tried > 0) {
        s.loggedFailure.clear();
    }
    return r.written >= s.asked;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = GetValue<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = GetValue<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = GetValue<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { SetValue<int>(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + std::string(key) + "\" not set: the value is not a finite number");
        return;
    }
    SetValue<float>(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) { SetValue<std::string>(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
    const Values& values = Ready().values();
    return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Ready().Change([&](Values& values) {
        auto it = values.find(key);
        if (it == values.end()) return false;
        values.erase(it);
        return true;
    });
}

void Prefs::DeleteAll() {
    Ready().Change([](Values& values) {
        if (values.empty()) return false;
        values.clear();
        return true;
    });
}

void Prefs::EndOfFrame() {
    Store& s = S();
    if (!s.loaded) return;
    if (s.changes() > s.asked) s.Ask();
    Report(s, s.Peek());
}

bool Prefs::Flush(bool retryFailed) {
    Store& s = S();
    if (!s.loaded) return true;
    const bool askedNow = s.changes() > s.asked;
    if (askedNow) s.Ask();
    Store::Result r = s.Wait();
    // A failed write is not repeated until something changes again, or the caller insists
    // (at quit).
    if (!askedNow && retryFailed && r.written < s.asked) {
        s.Ask();
        r = s.Wait();
    }
    return Report(s, r);
}

bool Prefs::WaitForWriter() {
    Store& s = S();
    if (!s.loaded) return true;
    return Report(s, s.Wait());
}

bool Prefs::HasUnsavedChanges() {
    Store& s = S();
    return s.loaded && s.Peek().written < s.changes();
}

void Prefs::Load(const std::string& folder) { LoadFrom(folder); }

bool Prefs::LoadText(std::string_view text, const std::string& folder, std::string* why) {
    StartEmpty(folder);
    Values values;
    std::vector<std::string> skipped;
    std::string reason;
    if (!ReadValues(text, values, skipped, reason)) {
        if (why) *why = std::move(reason);
        return false;
    }
    Adopt(S(), std::move(values), skipped, PathIn(folder), false);
    return true;
}

void Prefs::Reset() { S().Clear(); }

std::string Prefs::FilePath() { return PathIn(Ready().folder); }

}  // namespace engine
