#pragma once
// The file picker's logic; the in-game browser screen draws it. A request lists the files
// of a folder (by default "Import" in the data folder, created on the first request)
// filtered by extension and sorted by name. The screen answers with Choose(name) or
// Cancel(), and the request's callback gets the chosen file's full path, or "" on cancel,
// on a later frame on the main thread. A new request cancels the one still open, so each
// callback is called once; an engine shutdown drops the callbacks still waiting, since
// their owners are gone.
//
//   FilePicker::Request({"png", "jpg"}, [](const std::string& path) { if (!path.empty()) ... });
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Event.h"

namespace engine {

class ServiceSettings;

struct FilePickRequest {
    std::string folder;                   // full path, ending in '/'
    std::vector<std::string> extensions;  // lower case, without the dot; empty = every file
    std::vector<std::string> files;       // names in the folder that pass the filter, sorted
};

class FilePicker {
public:
    using Callback = std::function<void(const std::string& path)>;

    // The storage permission the phone would ask for: always granted. The callback gets
    // true on a later frame.
    static bool HasPermission() { return true; }
    static void RequestPermission(std::function<void(bool granted)> callback);

    // The default folder's full path ("<data folder>/Import/").
    static std::string DefaultFolder();
    // Names of the files directly in the folder whose extension is one of `extensions`
    // (any case, with or without the dot; none = every file), sorted by name. A missing
    // folder gives an empty list.
    static std::vector<std::string> ListFiles(const std::string& folder, const std::vector<std::string>& extensions);

    // Opens the picker over `folder` ("" = the default folder). The listing is taken now
    // and can be refreshed with Refresh(); opened() is raised on the next frame.
    static void Request(const std::vector<std::string>& extensions, Callback callback, const std::string& folder = {});
    static bool IsOpen();
    // The open request (empty when none is open).
    static const FilePickRequest& Current();
    // Lists the open request's folder again.
    static void Refresh();
    // The screen's answer: a name from Current().files. Returns false (logged) when no
    // request is open or the name is not one of the listed files.
    static bool Choose(std::string_view fileName);
    static void Cancel();

    // Raised on the frame after a request, for the browser screen to show itself.
    static Event<const FilePickRequest&>& opened();
    // Raised when the open request is answered (chosen or cancelled).
    static Event<>& closed();

    // Engine side
    static void Reset(const ServiceSettings& settings, const std::string& dataDir);
};

}  // namespace engine
