/*
 * Keeps at most one open file request and carries its answer back through calls posted with
 * ServiceCalls. Request takes the listing, stores the callback and posts the opened event. Choose
 * and Cancel both end in Answer, which empties the request at once and posts the closed event
 * followed by the callback. One static state without locks backs all of this, so the calls belong
 * on a single thread.
 */
#include "engine/services/FilePicker.h"
#include <algorithm>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/services/ServiceCalls.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

namespace {

constexpr const char* kWho = "File picker";

struct PickerState {
    std::string dataDir;
    std::string importFolder = "Import";
    bool open = false;
    FilePickRequest request;
    FilePicker::Callback callback;
    Event<const FilePickRequest&> opened;
    Event<> closed;
    // Goes up with each Request and each Reset and never back to 0, so a posted call can tell
    // whether its own request is still the current one.
    uint64_t requestSerial = 0;
};

PickerState& S() {
    static PickerState s;
    return s;
}

// Folds only A to Z, whatever the locale, so the bytes of UTF-8 names pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

// Gives lower-case extensions without leading dots or repeats, in order of first appearance:
// {".PNG", "png", "."} becomes {"png"}. If nothing is left, the empty result means no filter to
// HasExtension.
std::vector<std::string> NormalisedExtensions(const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    for (const std::string& e : extensions) {
        std::string_view v = e;
        while (!v.empty() && v.front() == '.') v.remove_prefix(1);
        if (v.empty()) continue;
        std::string lower = LowerText(v);
        if (std::find(out.begin(), out.end(), lower) == out.end()) out.push_back(std::move(lower));
    }
    return out;
}

bool HasExtension(std::string_view name, const std::vector<std::string>& lowerExtensions) {
    if (lowerExtensions.empty()) return true;
    std::string lower = LowerText(name);
    for (const std::string& e : lowerExtensions) {
        // The name must be longer than the extension so that there is a character before it to
        // test for the dot. For "png", "a.PNG" passes, while "png" and "xpng" do not; "tar.gz"
        // works as an extension too.
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0 &&
            lower[lower.size() - e.size() - 1] == '.')
            return true;
    }
    return false;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Ends the open request and delivers its answer on the next frame.
void Answer(std::string path) {
    auto& s = S();
    // Taken out before the state is cleared. A moved-from std::function has no specified content,
    // hence the explicit nullptr after it.
    FilePicker::Callback callback = std::move(s.callback);
    s.callback = nullptr;
    s.open = false;
    s.request = FilePickRequest{};
    ServiceCalls::Post(kWho, [callback = std::move(callback), path = std::move(path)] {
        // The closed handlers run before the callback, so a callback that makes a new Request does
        // so after the screen has been told to close.
        ServiceCalls::Guard(kWho, "a closed handler", [] { S().closed.Raise(); });
        if (callback) ServiceCalls::Guard(kWho, "a pick callback", [&] { callback(path); });
    });
}

}  // namespace

void FilePicker::RequestPermission(std::function<void(bool granted)> callback) {
    if (!callback) return;
    ServiceCalls::Post(kWho, [callback = std::move(callback)] {
        ServiceCalls::Guard(kWho, "a permission callback", [&] { callback(true); });
    });
}

std::string FilePicker::DefaultFolder() {
    const std::string& data = S().dataDir.empty() ? Files::DataDir() : S().dataDir;
    return WithSlash(Files::Join(data, S().importFolder));
}

std::vector<std::string> FilePicker::ListFiles(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> ext = NormalisedExtensions(extensions);
    std::vector<std::string> out;
    if (!Files::Exists(folder)) return out;
    for (std::string& name : Files::ListFiles(folder))
        if (HasExtension(name, ext)) out.push_back(std::move(name));
    // Byte order, so upper case comes before lower case: "B.png" precedes "a.png".
    std::sort(out.begin(), out.end());
    return out;
}

void FilePicker::Request(const std::vector<std::string>& extensions, Callback callback, const std::string& folder) {
    if (S().open) {
        Log::Info("File picker: a new request replaces the open one, which is cancelled");
        // Has to come before the new request is stored, because Answer takes the callback and
        // clears the request held at that moment. The old callback gets "".
        Answer("");
    }
    auto& s = S();
    std::string dir = folder.empty() ? DefaultFolder() : WithSlash(folder);
    // Only the default folder is created; a folder named by the caller that does not exist just
    // gives an empty listing.
    if (folder.empty() && !Files::Exists(dir)) Files::CreateFolder(dir);
    s.open = true;
    s.callback = std::move(callback);
    s.request = FilePickRequest{};
    s.request.folder = dir;
    s.request.extensions = NormalisedExtensions(extensions);
    s.request.files = ListFiles(dir, s.request.extensions);
    uint64_t serial = ++s.requestSerial;
    Log::Info("File picker: opened over \"" + dir + "\" (" + std::to_string(s.request.files.size()) + " files)");
    ServiceCalls::Post(kWho, [serial] {
        auto& st = S();
        // If request 5 is replaced by request 6 before this runs, the call for 5 finds serial 6
        // and stops, and only 6 is shown. A request cancelled that early raises closed without
        // ever raising opened.
        if (!st.open || st.requestSerial != serial) return;  // answered before it was shown
        // A handler may refresh, answer or replace the request while the event is being raised;
        // the copy keeps the argument unchanged for the handlers after it.
        FilePickRequest copy = st.request;
        ServiceCalls::Guard(kWho, "an opened handler", [&] { st.opened.Raise(copy); });
    });
}

bool FilePicker::IsOpen() { return S().open; }

// Refers to the live request, so its contents change with Refresh, an answer or a new Request.
// Copy it to keep it.
const FilePickRequest& FilePicker::Current() { return S().request; }

void FilePicker::Refresh() {
    auto& s = S();
    if (s.open) s.request.files = ListFiles(s.request.folder, s.request.extensions);
}

bool FilePicker::Choose(std::string_view fileName) {
    auto& s = S();
    if (!s.open) {
        Log::Warning("File picker: nothing to choose for, no request is open");
        return false;
    }
    const auto& files = s.request.files;
    // The match is exact, including case, unlike the extension filter.
    if (std::find(files.begin(), files.end(), fileName) == files.end()) {
        Log::Warning("File picker: \"" + std::string(fileName) + "\" is not one of the listed files");
        return false;
    }
    std::string path = Files::Join(s.request.folder, fileName);
    // The listing may be older than the folder. When the file has gone, the list is taken again
    // and the request stays open for another choice.
    if (!Files::IsFile(path)) {
        Log::Warning("File picker: \"" + path + "\" is no longer there");
        Refresh();
        return false;
    }
    Log::Info("File picker: chose \"" + path + "\"");
    Answer(std::move(path));
    return true;
}

void FilePicker::Cancel() {
    if (!S().open) return;
    Log::Info("File picker: cancelled");
    Answer("");
}

Event<const FilePickRequest&>& FilePicker::opened() { return S().opened; }

Event<>& FilePicker::closed() { return S().closed; }

// Drops the open request without calling its callback and removes the handlers of both events, so
// a screen has to subscribe again afterwards.
void FilePicker::Reset(const ServiceSettings& settings, const std::string& dataDir) {
    auto& s = S();
    uint64_t serial = s.requestSerial;
    s.dataDir = dataDir;
    s.importFolder = settings.importFolder;
    s.open = false;
    s.request = FilePickRequest{};
    s.callback = nullptr;
    // Carrying the count on keeps an opened event from before the Reset away from later requests:
    // with 5 pending this gives 6, and the next request gets 7.
    s.requestSerial = serial + 1;
    s.opened.Clear();
    s.closed.Clear();
}

}  // namespace engine
