/*
 * Turns each message into one line stamped with frame, time and level, then passes it to stderr,
 * the open log file and the registered sinks. All three share one static state, so settings made
 * here apply to the whole process. LogCapture is a sink that stores lines for as long as it lives,
 * and failures in event handlers are reported through the same path.
 */
#include "engine/core/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serial/Number.h"
#include <cstdio>
#include <filesystem>
#include <map>

namespace engine {
namespace {
struct LogState {
    FILE* file = nullptr;
    bool echo = true;
    LogLevel minStderr = LogLevel::Info;
    std::map<int, LogSink> sinks;
    int nextId = 1;
    bool inSink = false;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text, const GameObject* object) {
    auto& s = State();
    std::string line;
    line.reserve(text.size() + 48);
    line += "[";
    line += std::to_string(Time::frameCount());
    line += " ";
    line += FormatFloat(Time::time(), 3);
    line += "s] ";
    line += LevelName(level);
    line += ": ";
    if (object) {
        line += "(";
        line += object->name();
        line += ") ";
    }
    line += text;
    // The echo switch and the minimum level affect stderr alone; the file and the sinks get every
    // level.
    if (s.echo && level >= s.minStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Flushed per line so that the last messages are still in the file if the process crashes.
        std::fflush(s.file);
    }
    // A sink that logs comes back into Write. The flag stops endless recursion: the nested line
    // reaches stderr and the file but no sink.
    if (!s.inSink && !s.sinks.empty()) {
        s.inSink = true;
        // Iterating a copy lets a sink call AddSink or RemoveSink without invalidating this loop.
        auto copy = s.sinks;
        for (auto& [id, sink] : copy) sink(level, line);
        s.inSink = false;
    }
}
void OpenFile(const std::string& folder) {
    // The old handle is closed first, or it would leak and could block the rename on Windows.
    CloseFile();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto path = std::filesystem::path(folder) / "log.txt";
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, std::filesystem::path(folder) / "log-prev.txt", ec);
    // If the open fails, the handle is null and Write skips the file.
    State().file = std::fopen(path.string().c_str(), "w");
}
void CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}
int AddSink(LogSink sink) {
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}
void RemoveSink(int id) { State().sinks.erase(id); }
void SetEchoToStderr(bool on) { State().echo = on; }
void SetMinStderrLevel(LogLevel level) { State().minStderr = level; }
}  // namespace Log

namespace EventDetail {
void LogHandlerFailure(const char* what, const Object* owner) {
    // The owner is a scene object or one of its components: the line names the object.
    const GameObject* object = dynamic_cast<const GameObject*>(owner);
    // A null owner fails both casts, so the line is logged without an object name.
    if (const Component* c = object ? nullptr : dynamic_cast<const Component*>(owner)) object = c->gameObject();
    Log::Error(std::string("An event handler threw: ") + what, object);
}
}  // namespace EventDetail

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must stay in place until the destructor
    // removes the sink.
    id = Log::AddSink([this](LogLevel l, const std::string& line) { lines.emplace_back(l, line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id); }
bool LogCapture::Contains(std::string_view needle) const {
    for (auto& [l, s] : lines)
        if (s.find(needle) != std::string::npos) return true;
    return false;
}
size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& [l, s] : lines) n += (l == level);
    return n;
}

}  // namespace engine
