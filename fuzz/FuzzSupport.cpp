/*
 * Gives the fuzz targets their process setup and three mutators that understand text structure.
 * Scratch folders are remembered in one list, which an exit handler deletes; the engine boot takes
 * its data folder from there and runs at most once in a process. Each mutator builds its generator
 * from the seed it is given, so its own choices repeat for the same input and seed. About half the
 * calls go straight to LLVMFuzzerMutate; the rest edit a string copy of the input and write it
 * back through Store.
 */
#include "FuzzSupport.h"
#include <pthread.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {
namespace {

// libFuzzer's own mutation every other time.
bool OwnTurn(std::minstd_rand& rng) { return rng() % 2 != 0; }

// Copies an edited text back into the fuzzer's buffer and cuts whatever passes maxSize, so the
// returned size never exceeds it.
size_t Store(const std::string& text, uint8_t* data, size_t maxSize) {
    const size_t n = std::min(text.size(), maxSize);
    std::memcpy(data, text.data(), n);
    return n;
}

std::vector<std::string>& Scratch() {
    static std::vector<std::string> folders;
    return folders;
}

void RemoveScratch() {
    for (auto& f : Scratch()) {
        // The error_code overload does not throw on a file system error, so one folder that cannot
        // be removed does not keep the loop from the others.
        std::error_code ec;
        std::filesystem::remove_all(f, ec);
    }
}

}  // namespace

void QuietLog() {
    engine::Log::SetEchoToStderr(false);
    engine::Log::CloseFile();
}

std::string ScratchFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The run script names a folder of its own, which it removes even after a crash.
    const char* given = std::getenv("TW_FUZZ_SCRATCH");
    // A variable that is set but empty counts as unset.
    fs::path base = given && *given                      ? fs::path(given)
                    : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
    fs::create_directories(base, ec);
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = base / (prefix + std::to_string(rd()));
        // create_directory gives false for a folder that already exists, so a name already taken
        // is never shared; the loop then draws another number.
        if (fs::create_directory(p, ec)) {
            // Registered once, for the first folder. Calling Scratch() before atexit matters: exit
            // work runs in reverse order, so the list is destroyed only after RemoveScratch has
            // used it.
            if (Scratch().empty()) std::atexit(RemoveScratch);
            Scratch().push_back(p.string());
            return p.string();
        }
    }
    Broken("no scratch folder could be made under " + base.string());
}

void UseShippedResources() { engine::Resources::SetRoot(TW_RESOURCE_DIR); }

bool BootEngineOnce() {
    // The first call boots and its result is kept, so a failed boot is not tried again.
    static const bool booted = [] {
        // The dummy drivers must be in the environment before the boot, since SDL reads these
        // variables when it starts video and audio.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        QuietLog();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = ScratchFolder("tw-fuzz-data-");
        cfg.headlessRenderer = "null";
        cfg.audio = false;
        bool ok = engine::Engine::Get().Boot(cfg);
        // The boot opens the run's log file; a fuzzing run would fill it.
        QuietLog();
        return ok;
    }();
    return booted;
}

void OnReaderStack(const std::function<void()>& fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kReaderStack);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    // The thread gets only a pointer to fn, which stays valid because the join below waits for it.
    // If no thread can be made, fn runs on the caller's own stack, without the small limit.
    if (pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&fn)) != 0) {
        pthread_attr_destroy(&attr);
        fn();
        return;
    }
    pthread_attr_destroy(&attr);
    pthread_join(thread, nullptr);
}

size_t MutateLines(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand rng(seed);
    if (OwnTurn(rng)) return LLVMFuzzerMutate(data, size, maxSize);
    // Lines with their line ends.
    std::vector<std::string> lines;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A line keeps its newline: "a\nb" splits into "a\n" and "b".
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    // Ends an open last line, so that a line inserted after it does not run into it.
    if (!lines.empty() && lines.back().back() != '\n') lines.back() += '\n';
    static const char* const tokens[] = {"\"", "\"\"", ",", "\\\"", "\"a,b\"", "\r"};
    // An empty input can only take an insertion: the other cases, and rng() % lines.size(), need
    // at least one line.
    switch (lines.empty() ? 0 : rng() % 3) {
        case 0: {
            std::string line;
            if (lines.empty() || rng() % 2) {
                line = tokens[rng() % std::size(tokens)];
            } else {
                const std::string& from = lines[rng() % lines.size()];
                // Lines are never empty here, so the modulo is valid. The cut is at most size - 1,
                // which always drops the newline: "ab,c\n" gives between 0 and 4 characters.
                line = from.substr(0, rng() % from.size());
            }
            // The end of the text, where a reader's unfinished state shows (a quote or a
            // cell still open), gets half the insertions.
            const size_t at = rng() % 2 ? lines.size() : rng() % (lines.size() + 1);
            // At the very end the new line may go without a line end.
            if (at < lines.size() || rng() % 2) line += '\n';
            lines.insert(lines.begin() + static_cast<long>(at), line);
            break;
        }
        case 1: lines.erase(lines.begin() + static_cast<long>(rng() % lines.size())); break;
        default: {
            const size_t i = rng() % lines.size();
            lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
            break;
        }
    }
    std::string out;
    for (auto& l : lines) out += l;
    return Store(out, data, maxSize);
}

size_t MutateNumbers(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand rng(seed);
    if (OwnTurn(rng)) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto inNumber = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || std::strchr("+-.eE", c); };
    // Where each number starts and ends: a digit or minus sign after something that is no
    // part of a word.
    std::vector<std::pair<size_t, size_t>> numbers;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-')) continue;
        // Skips digits inside words and the tails of other numbers: in "a1": -2.5e3 the 1 is
        // passed over and -2.5e3 is taken as one span.
        if (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || std::strchr("._+-", text[i - 1])))
            continue;
        size_t end = i + 1;
        while (end < text.size() && inNumber(text[end])) ++end;
        numbers.emplace_back(i, end);
        // The loop's own ++i then lands on end, the first character after the number.
        i = end - 1;
    }
    if (numbers.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    static const char* const edges[] = {
        "0", "-0", "-0.0", "-1", "0.5", "1e-7", "1e-45", "1e-400", "1e15", "1e20", "1e38", "3.5e38", "1e39",
        "-1e39", "1e300", "1e400", "-1e400", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "4294967296", "9223372036854775807", "9223372036854775808", "99999999999999999999"};
    const auto [start, end] = numbers[rng() % numbers.size()];
    const std::string out = text.substr(0, start) + edges[rng() % std::size(edges)] + text.substr(end);
    // A text that grew too long is dropped rather than cut, as a cut would lose its tail.
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    return Store(out, data, maxSize);
}

size_t MutateNesting(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand rng(seed);
    if (OwnTurn(rng)) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto isNameStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<size_t> starts;
    // Needs a name right after the bracket, so closing tags, comments and declarations are not
    // picked.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '<' && isNameStart(text[i + 1])) starts.push_back(i);
    if (starts.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t open = starts[rng() % starts.size()];
    size_t nameEnd = open + 1;
    while (nameEnd < text.size() && !std::strchr(" \t\r\n/>", text[nameEnd])) ++nameEnd;
    const std::string name = text.substr(open + 1, nameEnd - open - 1);
    const size_t tagEnd = text.find('>', nameEnd);
    if (tagEnd == std::string::npos) return LLVMFuzzerMutate(data, size, maxSize);
    // The element: the tag itself when it closes itself, else up to the first closing tag of
    // that name (not always the matching one; the parser sorts out what that gives).
    size_t end = tagEnd + 1;
    // The name has at least one character, so tagEnd - 1 is always inside the tag.
    if (text[tagEnd - 1] != '/') {
        const size_t close = text.find("</" + name + ">", tagEnd);
        // The 3 counts the characters "</" and ">" around the name. With no closing tag, only the
        // opening tag is wrapped.
        if (close != std::string::npos) end = close + name.size() + 3;
    }
    const std::string before = "<" + name + ">", after = "</" + name + ">";
    const size_t room = maxSize > size ? (maxSize - size) / (before.size() + after.size()) : 0;
    // A power of two from 1 to 1024, so shallow and deep nesting are equally likely, limited to
    // what fits. For the name b a copy costs 3 + 4 = 7 bytes, so 100 free bytes hold 14 copies and
    // Store has nothing to cut.
    size_t copies = std::min<size_t>(size_t(1) << (rng() % 11), room);
    if (copies == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string out = text.substr(0, open);
    for (size_t i = 0; i < copies; ++i) out += before;
    out += text.substr(open, end - open);
    for (size_t i = 0; i < copies; ++i) out += after;
    out += text.substr(end);
    return Store(out, data, maxSize);
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    // abort skips the exit handlers, so RemoveScratch does not run on this path.
    std::abort();
}

}  // namespace fuzz
