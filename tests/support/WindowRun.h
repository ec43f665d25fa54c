#pragma once
// The real program as a player runs it: found next to the tests, started in a real window
// under Xvfb and driven with xdotool. Every step of a window run waits for the log line that
// says the screen it needs is up, so a slow, loaded machine only makes the run longer.
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "support/Harness.h"

namespace engine::test::window {

// The tumblewick program of this build folder, or empty when it is not built.
inline std::string FindProgram() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path dir = self.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path()) {
        for (fs::path candidate : {dir / "app" / "tumblewick", dir / "tumblewick"})
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        if (fs::exists(dir / "CMakeCache.txt", ec)) break;  // the top of the build folder
    }
    return {};
}

// A shell command's exit code (-1 when it did not exit).
inline int RunCommand(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline bool HaveWindowTools() {
    return RunCommand("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

// A fresh folder for one run, with a data folder whose player has seen every tutorial page, so
// no page opens over the map.
inline std::string PrepareRun(const std::string& prefix) {
    const std::string dir = MakeTempFolder(prefix);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/prefs.json")
        << "{\"showtutDropItem\": \"True\", \"showtutHoldAndUseMiniBar\": \"True\", \"showtutShowMenuAction\": \"True\", "
           "\"showtutHumanHoldWeapon\": \"True\", \"showtutMultilSelect\": \"True\", \"showtutHumanAutoAttack\": \"True\", "
           "\"showtutUseConnectTool\": \"True\", \"showtutResizeObject\": \"True\", \"showtutUsePower\": \"True\", "
           "\"showtutActiveSyringe\": \"True\", \"showtutWearClothes\": \"True\", \"showtutUseYonduArrow\": \"True\"}";
    return dir;
}

// Starts the program in a 1080 x 589 window, waits for the home screen, clicks PLAY (window
// point 550, 456, y down) and waits for the gameplay screen; then runs `steps` (shell lines
// that may use $wid and `waitfor 'log text'`), asks the program to quit (SDL turns the signal
// into a window close, which writes the screenshot and the log) and waits for it. The
// screenshot is dir/window.png and the log dir/out.txt. Returns the run's exit code.
inline int PlayInWindow(const std::string& dir, const std::string& program, const std::string& steps) {
    const std::string script = dir + "/play.sh";
    {
        std::ofstream s(script);
        s << "prog=\"$1\"; data=\"$2\"; shot=\"$3\"; out=\"$4\"\n"
             "waitfor() { for i in $(seq 1 300); do grep -q \"$1\" \"$out\" 2>/dev/null && return 0; sleep 0.1; done; return 1; }\n"
             "\"$prog\" --frames 6000 --data-dir \"$data\" --screenshot \"$shot\" &\n"
             "pid=$!; wid=\"\"\n"
             "for i in $(seq 1 200); do\n"
             "  wid=$(xdotool search --name '^Tumblewick$' 2>/dev/null | head -n 1); [ -n \"$wid\" ] && break; sleep 0.1\n"
             "done\n"
             "[ -n \"$wid\" ] || { wait \"$pid\"; exit 3; }\n"
             "waitfor 'entering the home screen'; sleep 1\n"
             "xdotool mousemove --window \"$wid\" 550 456 click 1\n"
             "waitfor 'gameplay_tab'\n"
          << steps
          << "kill -TERM \"$pid\"\n"
             "wait \"$pid\"\n";
    }
    return RunCommand("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' sh '" +
                      script + "' '" + program + "' '" + dir + "/data' '" + dir + "/window.png' '" + dir + "/out.txt' >'" +
                      dir + "/out.txt' 2>&1");
}

// The whole text of a file (the run's log).
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace engine::test::window
