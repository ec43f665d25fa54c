#pragma once
// Levelled log to stderr and a per-run file in the persistent data folder.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string& line)>;

namespace Log {
void Write(LogLevel level, std::string_view text, const GameObject* object = nullptr);
inline void Info(std::string_view t, const GameObject* o = nullptr) { Write(LogLevel::Info, t, o); }
inline void Warning(std::string_view t, const GameObject* o = nullptr) { Write(LogLevel::Warning, t, o); }
inline void Error(std::string_view t, const GameObject* o = nullptr) { Write(LogLevel::Error, t, o); }
// Opens "<folder>/log.txt" for this run (the previous run's log is kept as log-prev.txt).
void OpenFile(const std::string& folder);
void CloseFile();
// Sinks receive every formatted line; the returned id removes the sink again.
int AddSink(LogSink sink);
void RemoveSink(int id);
void SetEchoToStderr(bool on);
void SetMinStderrLevel(LogLevel level);
}  // namespace Log

// Captures log lines for the life of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view needle) const;
    size_t Count(LogLevel level) const;
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines; }
    void Clear() { lines.clear(); }
private:
    int id;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace engine
