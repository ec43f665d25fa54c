#include "engine/io/Prefs.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace engine {
namespace {

// Ints are stored as JSON integers, floats always with a '.' or an exponent (the float rule
// guarantees it), strings as strings: the file alone tells the three apart.
using Value = std::variant<int, float, std::string>;

// The store itself. Only the main thread touches it.
struct Store {
    bool loaded = false;
    std::string folder;
    std::map<std::string, Value, std::less<>> values;
    // Changed since the last hand-over to the writer.
    bool dirty = false;
    // The writer's number for the last text handed over (0: nothing yet).
    uint64_t handed = 0;
    // The reason of the last failed write that was logged, so a folder that keeps refusing
    // is not logged at every change; cleared by a write that succeeds.
    std::string loggedFailure;
};

Store& S() {
    static Store s;
    return s;
}

// The writer thread. The main thread hands it the whole file's text; the writer writes the
// latest text it was handed (an older one still waiting is simply replaced) through the
// atomic file write, and tells when it is done. One mutex guards everything shared; the
// writer never logs (the log belongs to the main thread) but hands back a failure's reason.
class Writer {
public:
    struct Result {
        uint64_t finished = 0;  // the last text written or tried
        uint64_t written = 0;   // the last text written
        std::string error;      // why the last failed write failed
    };

    ~Writer() { Stop(); }

    // Hands over the file's text; returns its number. Starts the thread on first use.
    uint64_t Hand(std::string path, std::string text) {
        uint64_t number;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!thread_.joinable()) {
                stop_ = false;
                thread_ = std::thread([this] { Run(); });
            }
            path_ = std::move(path);
            text_ = std::move(text);
            number = ++queued_;
        }
        wake_.notify_one();
        return number;
    }

    // Blocks until everything handed over has been written or tried.
    Result Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return finished_ >= queued_; });
        return Current();
    }

    Result Peek() {
        std::lock_guard<std::mutex> lock(mutex_);
        return Current();
    }

    // Lets the writer finish what it was handed, then ends the thread and starts the count
    // again.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!thread_.joinable()) return;
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        queued_ = finished_ = written_ = 0;
        error_.clear();
        path_.clear();
        text_.clear();
    }

private:
    Result Current() const { return Result{finished_, written_, error_}; }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || queued_ > finished_; });
            if (queued_ == finished_) return;  // stopping, and nothing left to write
            const uint64_t number = queued_;
            const std::string path = path_;
            const std::string text = std::move(text_);
            lock.unlock();
            std::string why;
            bool ok = false;
            try {
                ok = Files::WriteText(path, text, why);
            } catch (const std::exception& e) {
                why = std::string("Writing \"") + path + "\" failed: " + e.what();
            }
            lock.lock();
            finished_ = number;
            if (ok) written_ = number;
            else error_ = why;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // work or stop for the writer
    std::condition_variable done_;  // a write finished, for those waiting on it
    std::thread thread_;
    bool stop_ = false;
    std::string path_, text_;
    uint64_t queued_ = 0, finished_ = 0, written_ = 0;
    std::string error_;
};

Writer& W() {
    static Writer w;
    return w;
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

void LoadFrom(const std::string& folder) {
    W().Stop();
    Store& s = S();
    s = Store{};
    s.loaded = true;
    s.folder = folder;
    std::string path = PathIn(folder);
    if (!Files::IsFile(path)) return;
    std::string text;
    if (!Files::ReadText(path, text)) {
        // The next save would replace a file nobody has read: keep it aside instead.
        MoveAside(path, "it cannot be read");
        return;
    }
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    if (!doc || !doc->IsObject()) {
        MoveAside(path, doc ? std::string("not a JSON object") : error);
        return;
    }
    std::vector<std::string> skipped;
    for (size_t i = 0; i < doc->size(); ++i) {
        const std::string& key = doc->Keys()[i];
        const JsonValue& v = doc->Items()[i];
        if (v.IsString()) {
            s.values[key] = v.Text();
        } else if (v.IsNumber()) {
            const std::string& t = v.Text();
            bool isFloat = t.find_first_of(".eE") != std::string::npos;
            if (isFloat) {
                if (auto f = ParseFloat(t)) s.values[key] = *f;
                else skipped.push_back(key);
            } else {
                if (auto n = ParseInt(t)) s.values[key] = *n;
                else skipped.push_back(key);
            }
        } else {
            skipped.push_back(key);
        }
    }
    if (skipped.empty()) return;
    // The next save writes the store without the skipped values: keep the file as it was
    // first, as for an unreadable one.
    std::string names;
    for (size_t i = 0; i < skipped.size() && i < 5; ++i) {
        if (i) names += ", ";
        names += "\"" + skipped[i].substr(0, 40) + "\"";
    }
    if (skipped.size() > 5) names += ", ...";
    const std::string what = "Preference file \"" + path + "\": " + std::to_string(skipped.size()) +
                             " unreadable values skipped (" + names + ")";
    std::string aside;
    if (CopyAside(path, aside)) {
        Log::Warning(what + "; the file as it was is kept as \"" + aside + "\"");
        // Written back without them at the next save, so the copy is made once.
        s.dirty = true;
    } else {
        Log::Error(what + "; no copy of the file could be kept, and the next save leaves them out");
    }
}

Store& Ready() {
    Store& s = S();
    if (!s.loaded) LoadFrom(Files::DataDir());
    return s;
}

template <typename T>
void SetValue(std::string_view key, T value) {
    Store& s = Ready();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (auto* cur = std::get_if<T>(&it->second); cur && *cur == value) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    s.dirty = true;
}

template <typename T>
const T* GetValue(std::string_view key) {
    Store& s = Ready();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string FileText(const Store& s) {
    JsonValue doc = JsonValue::MakeObject();
    for (auto& [key, value] : s.values) {
        if (auto* i = std::get_if<int>(&value)) doc.Add(key, JsonValue::MakeInt(*i));
        else if (auto* f = std::get_if<float>(&value)) doc.Add(key, JsonValue::MakeFloat(*f));
        else doc.Add(key, JsonValue::MakeString(std::get<std::string>(value)));
    }
    return doc.Dump();
}

void HandOver(Store& s) {
    s.handed = W().Hand(PathIn(s.folder), FileText(s));
    s.dirty = false;
}

// Logs what the writer reported, once per reason; true when the last text handed over is
// on disk.
bool Report(Store& s, const Writer::Result& r) {
    if (r.finished > r.written && r.error != s.loggedFailure) {
        s.loggedFailure = r.error;
        Log::Error("Preferences could not be saved (" + r.error + "); they are tried again after the next change");
    } else if (r.written == r.finished && r.finished > 0) {
        s.loggedFailure.clear();
    }
    return r.written >= s.handed;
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
    Store& s = Ready();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    Store& s = Ready();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

void Prefs::EndOfFrame() {
    Store& s = S();
    if (!s.loaded) return;
    if (s.dirty) HandOver(s);
    Report(s, W().Peek());
}

bool Prefs::Flush(bool retryFailed) {
    Store& s = S();
    if (!s.loaded) return true;
    const bool handedNow = s.dirty;
    if (handedNow) HandOver(s);
    Writer::Result r = W().Wait();
    // A failed write is not repeated until something changes again, or the caller insists
    // (at quit).
    if (!handedNow && retryFailed && r.written < s.handed) {
        HandOver(s);
        r = W().Wait();
    }
    return Report(s, r);
}

bool Prefs::WaitForWriter() {
    Store& s = S();
    if (!s.loaded) return true;
    return Report(s, W().Wait());
}

bool Prefs::HasUnsavedChanges() {
    const Store& s = S();
    return s.loaded && (s.dirty || W().Peek().written < s.handed);
}

void Prefs::Load(const std::string& folder) { LoadFrom(folder); }

void Prefs::Reset() {
    W().Stop();
    S() = Store{};
}

std::string Prefs::FilePath() { return PathIn(Ready().folder); }

}  // namespace engine
