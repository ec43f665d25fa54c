/*
 * Turns game events and ad revenue into JSON lines and appends them to one local file. The four
 * public recording calls end in Record, which builds the line, echoes the event to the log and
 * passes the text to AppendLine; they differ in the source, the label and the parameters they hand
 * over. The file is opened and closed for each event, so no descriptor is held between calls. The
 * shared state is the folder set by Reset, and an empty one falls back to Files::DataDir().
 */
#include "engine/services/Analytics.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ServiceCalls.h"

namespace engine {

namespace {

struct AnalyticsState {
    std::string dataDir;
};

AnalyticsState& S() {
    static AnalyticsState s;
    return s;
}

std::string Folder() { return S().dataDir.empty() ? Files::DataDir() : S().dataDir; }

// write() may take fewer bytes than asked, or be interrupted by a signal, so this loops until the
// rest is out. On false, errno holds the reason and part of the data may already be in the file.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Appends one whole line. When the file ends inside a line (a crash during an earlier
// write), that line is closed off first so this one starts on its own.
bool AppendLine(const std::string& path, const std::string& line) {
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Analytics: cannot open \"" + path + "\": " + std::strerror(errno));
        return false;
    }
    std::string out;
    out.reserve(line.size() + 2);
    struct stat st{};
    // An empty file has no last byte to look at. Because last starts as a newline, a failed read
    // adds nothing to the output.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') out += '\n';
    }
    out += line;
    out += '\n';
    bool ok = WriteAll(fd, out.data(), out.size());
    // Saved before close(), which can overwrite errno. A close error is reported only when the
    // write succeeded, so the first failure is the one logged.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) Log::Warning("Analytics: cannot write to \"" + path + "\": " + std::strerror(err));
    return ok;
}

JsonValue ParamsToJson(std::string_view event, const AnalyticsParams& params) {
    JsonValue obj = JsonValue::MakeObject();
    for (const AnalyticsParam& p : params) {
        JsonValue v;
        if (auto* s = std::get_if<std::string>(&p.value)) {
            v = JsonValue::MakeString(*s);
        } else if (auto* i = std::get_if<int64_t>(&p.value)) {
            v = JsonValue::MakeInt(*i);
        } else {
            double d = std::get<double>(p.value);
            // JSON has no form for NaN or infinity, so v keeps its default-constructed state and
            // the parameter's name still appears in the line.
            if (std::isfinite(d)) {
                v = JsonValue::MakeDouble(d);
            } else {
                Log::Warning("Analytics: parameter \"" + p.name + "\" of \"" + std::string(event) +
                             "\" is not a finite number; written as null");
            }
        }
        obj.Set(p.name, std::move(v));
    }
    return obj;
}

void Record(const char* source, const char* label, std::string_view name, const AnalyticsParams& params) {
    // The trimmed text serves only this check; a name with spaces around it is recorded with them.
    if (TrimAscii(name).empty()) {
        Log::Warning(std::string(label) + ": an event without a name was not recorded");
        return;
    }
    JsonValue paramsJson = ParamsToJson(name, params);
    JsonValue line = JsonValue::MakeObject();
    line.Add("utc", JsonValue::MakeString(ServiceCalls::UtcText(ServiceCalls::UnixNow())));
    line.Add("time", JsonValue::MakeNumber(FormatFloat(Time::unscaledTime(), 3)));
    line.Add("frame", JsonValue::MakeInt(Time::frameCount()));
    line.Add("source", JsonValue::MakeString(source));
    line.Add("event", JsonValue::MakeString(std::string(name)));
    // Dumped here because the next line moves paramsJson into the record.
    std::string paramsText = paramsJson.Dump();
    line.Add("params", std::move(paramsJson));
    Log::Info(std::string(label) + ": " + std::string(name) + " " + paramsText);
    std::string folder = Folder();
    if (!Files::Exists(folder)) Files::CreateFolder(folder);
    AppendLine(Files::Join(folder, Analytics::kFileName), line.Dump());
}

AnalyticsParams RevenueParams(const AdImpression& imp) {
    return {{"format", AdFormatKey(imp.format)}, {"unitId", imp.unitId},     {"placement", imp.placement},
            {"network", imp.network},            {"currency", imp.currency}, {"revenue", imp.revenue}};
}

}  // namespace

AnalyticsParam::AnalyticsParam(std::string n, float v) : name(std::move(n)) {
    // NaN and infinity skip the trip through text and are stored as they are; ParamsToJson warns
    // about them later, when the event's name is known.
    if (!std::isfinite(v)) {
        value = static_cast<double>(v);
        return;
    }
    // The text picks the double nearest the float's short form: 0.1f gives "0.1" and then the
    // double 0.1. The plain cast serves only if that text does not parse.
    auto d = ParseDouble(FormatFloat(v));
    value = d ? *d : static_cast<double>(v);
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    Record("analytics", "Analytics", name, params);
}

void Analytics::LogAdRevenue(const AdImpression& impression) {
    Record("analytics", "Analytics", "ad_revenue", RevenueParams(impression));
}

void Analytics::TrackEvent(std::string_view name, const AnalyticsParams& params) {
    Record("attribution", "Attribution", name, params);
}

void Analytics::TrackAdRevenue(const AdImpression& impression) {
    Record("attribution", "Attribution", "ad_revenue", RevenueParams(impression));
}

std::string Analytics::FilePath() { return Files::Join(Folder(), kFileName); }

// Takes effect with the next record, since Folder() is asked again for each one.
void Analytics::Reset(const std::string& dataDir) { S().dataDir = dataDir; }

}  // namespace engine
