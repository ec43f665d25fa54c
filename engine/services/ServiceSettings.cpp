#include "engine/services/ServiceSettings.h"
#include <cmath>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"

namespace engine {

namespace {

ServiceSettings& CurrentSettings() {
    static ServiceSettings s = ServiceSettings::Defaults();
    return s;
}

// Reads one member of an object into a field, keeping the field on a wrong type.
class Reader {
public:
    Reader(const JsonValue& object, std::string path, std::string_view source)
        : object(object), path(std::move(path)), source(source) {}

    const JsonValue* Member(std::string_view key, JsonValue::Kind kind, const char* expected) const {
        const JsonValue* v = object.Find(key);
        if (!v) return nullptr;
        if (v->kind() != kind) {
            Complain(key, expected, *v);
            return nullptr;
        }
        return v;
    }
    void String(std::string_view key, std::string& field) const {
        if (auto* v = Member(key, JsonValue::Kind::String, "a string")) field = v->Text();
    }
    void Bool(std::string_view key, bool& field) const {
        if (auto* v = Member(key, JsonValue::Kind::Bool, "true or false")) field = v->BoolValue();
    }
    // A finite number >= 0.
    void Float(std::string_view key, float& field) const {
        if (auto* v = Member(key, JsonValue::Kind::Number, "a number")) {
            auto f = ParseFloat(v->Text());
            if (f && *f >= 0) field = *f;
            else Complain(key, "a number of 0 or more", *v);
        }
    }
    void Double(std::string_view key, double& field) const {
        if (auto* v = Member(key, JsonValue::Kind::Number, "a number")) {
            auto d = ParseDouble(v->Text());
            if (d && *d >= 0) field = *d;
            else Complain(key, "a number of 0 or more", *v);
        }
    }
    const JsonValue* Object(std::string_view key) const { return Member(key, JsonValue::Kind::Object, "an object"); }
    std::string Path(std::string_view key) const { return path.empty() ? std::string(key) : path + "." + std::string(key); }

private:
    void Complain(std::string_view key, const char* expected, const JsonValue& found) const {
        Log::Warning("Service settings " + std::string(source) + ": \"" + Path(key) + "\" should be " + expected +
                     ", found " + JsonValue::KindName(found.kind()) + "; kept the previous value");
    }
    const JsonValue& object;
    std::string path;
    std::string_view source;
};

}  // namespace

ServiceSettings ServiceSettings::Defaults() {
    ServiceSettings s;
    for (auto& a : s.ads) {
        a.fill = false;
        a.loadDelay = 1.0f;
    }
    s.Ad(AdFormat::Rewarded).fill = true;
    return s;
}

void ServiceSettings::Apply(const JsonValue& doc, std::string_view source) {
    if (!doc.IsObject()) {
        Log::Warning("Service settings " + std::string(source) + ": the file should hold an object, found " +
                     JsonValue::KindName(doc.kind()) + "; ignored");
        return;
    }
    Reader root(doc, "", source);
    if (const JsonValue* ads = root.Object("ads")) {
        Reader r(*ads, "ads", source);
        r.String("appKey", adsAppKey);
        r.Float("showSeconds", adShowSeconds);
        r.String("revenueCurrency", revenueCurrency);
        for (AdFormat f : EnumValues<AdFormat>()) {
            std::string key = AdFormatKey(f);
            if (const JsonValue* fmt = r.Object(key)) {
                Reader fr(*fmt, r.Path(key), source);
                AdFormatSettings& a = Ad(f);
                fr.String("unitId", a.unitId);
                fr.Bool("fill", a.fill);
                fr.Float("loadDelay", a.loadDelay);
                fr.Double("revenue", a.revenue);
            }
        }
    }
    if (const JsonValue* analytics = root.Object("analytics")) Reader(*analytics, "analytics", source).String("key", analyticsKey);
    if (const JsonValue* attribution = root.Object("attribution"))
        Reader(*attribution, "attribution", source).String("key", attributionKey);
    if (const JsonValue* rc = root.Object("remoteConfig"))
        Reader(*rc, "remoteConfig", source).String("defaultsFile", remoteConfigDefaults);
    root.String("storePage", storePageUrl);
    root.Bool("openUrls", openUrls);
    root.Bool("networkReachable", networkReachable);
    if (const JsonValue* fp = root.Object("filePicker")) {
        std::string folder = importFolder;
        Reader(*fp, "filePicker", source).String("folder", folder);
        // The picker's folder stays inside the data folder.
        if (folder != importFolder) {
            if (Files::IsSafeFileName(folder)) importFolder = folder;
            else Log::Warning("Service settings " + std::string(source) + ": \"filePicker.folder\" must be one folder name inside the data folder; kept \"" + importFolder + "\"");
        }
    }
}

bool ServiceSettings::ApplyFile(const std::string& path) {
    if (!Files::IsFile(path)) return false;
    std::string text;
    if (!Files::ReadText(path, text)) return false;  // logged by Files
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    if (!doc) {
        Log::Warning("Service settings \"" + path + "\" could not be read (" + error + "); ignored");
        return false;
    }
    Apply(*doc, "\"" + path + "\"");
    return true;
}

ServiceSettings ServiceSettings::Load(const std::string& resourceDir, const std::string& dataDir) {
    ServiceSettings s = Defaults();
    std::string builtIn = Files::Join(resourceDir, kResourcePath);
    if (!Files::IsFile(builtIn)) Log::Warning("Service settings file \"" + builtIn + "\" is missing; using the built-in defaults");
    else s.ApplyFile(builtIn);
    if (!dataDir.empty()) s.ApplyFile(Files::Join(dataDir, kFileName));
    return s;
}

const ServiceSettings& ServiceSettings::Current() { return CurrentSettings(); }

void ServiceSettings::SetCurrent(const ServiceSettings& settings) { CurrentSettings() = settings; }

}  // namespace engine
