#include "engine/io/Prefs.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include <cmath>
#include <map>
#include <variant>

namespace engine {
namespace {

// Ints are stored as JSON integers, floats always with a '.' or an exponent (the float rule
// guarantees it), strings as strings: the file alone tells the three apart.
using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    std::string folder;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    bool lastFlushFailed = false;
};

Store& S() {
    static Store s;
    return s;
}

std::string PathIn(const std::string& folder) { return Files::Join(folder, Prefs::kFileName); }

void MoveAside(const std::string& path, const std::string& why) {
    std::string aside;
    for (int n = 1; n < 10000; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!Files::Exists(aside)) break;
    }
    if (Files::Move(path, aside))
        Log::Error("Preference file \"" + path + "\" is unreadable (" + why + "); moved to \"" + aside +
                   "\", starting with no preferences");
    else
        Log::Error("Preference file \"" + path + "\" is unreadable (" + why + "); starting with no preferences");
}

// Fills the store from preference-file text; false with the reason when the text is not one
// (the store is then left empty). `path` names the file in the log.
bool ReadValues(Store& s, std::string_view text, const std::string& path, std::string& why) {
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    if (!doc || !doc->IsObject()) {
        why = doc ? std::string("not a JSON object") : error;
        return false;
    }
    size_t skipped = 0;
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
                else ++skipped;
            } else {
                if (auto n = ParseInt(t)) s.values[key] = *n;
                else ++skipped;
            }
        } else {
            ++skipped;
        }
    }
    if (skipped) Log::Warning("Preference file \"" + path + "\": " + std::to_string(skipped) + " unreadable values skipped");
    return true;
}

void StartEmpty(const std::string& folder) {
    Store& s = S();
    s = Store{};
    s.loaded = true;
    s.folder = folder;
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
    std::string why;
    if (!ReadValues(S(), text, path, why)) {
        S().values.clear();
        MoveAside(path, why);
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
    s.lastFlushFailed = false;
}

template <typename T>
const T* GetValue(std::string_view key) {
    Store& s = Ready();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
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
    s.lastFlushFailed = false;
}

void Prefs::DeleteAll() {
    Store& s = Ready();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
    s.lastFlushFailed = false;
}

bool Prefs::Flush(bool retryFailed) {
    Store& s = S();
    if (!s.loaded || !s.dirty) return true;
    // A failed write is not repeated every frame (and logged every frame) until something
    // changes again, or the caller insists (at quit).
    if (s.lastFlushFailed && !retryFailed) return false;
    JsonValue doc = JsonValue::MakeObject();
    for (auto& [key, value] : s.values) {
        if (auto* i = std::get_if<int>(&value)) doc.Add(key, JsonValue::MakeInt(*i));
        else if (auto* f = std::get_if<float>(&value)) doc.Add(key, JsonValue::MakeFloat(*f));
        else doc.Add(key, JsonValue::MakeString(std::get<std::string>(value)));
    }
    if (!Files::WriteText(PathIn(s.folder), doc.Dump())) {
        Log::Error("Preferences could not be saved; they are tried again after the next change");
        s.lastFlushFailed = true;
        return false;
    }
    s.lastFlushFailed = false;
    s.dirty = false;
    return true;
}

bool Prefs::HasUnsavedChanges() { return S().loaded && S().dirty; }

void Prefs::Load(const std::string& folder) { LoadFrom(folder); }

bool Prefs::LoadText(std::string_view text, const std::string& folder, std::string* why) {
    StartEmpty(folder);
    std::string reason;
    if (ReadValues(S(), text, PathIn(folder), reason)) return true;
    S().values.clear();
    if (why) *why = std::move(reason);
    return false;
}

void Prefs::Reset() { S() = Store{}; }

std::string Prefs::FilePath() { return PathIn(Ready().folder); }

}  // namespace engine
