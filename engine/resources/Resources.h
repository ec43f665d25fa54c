#pragma once
// Assets by resource path: "Weapons/Pistol" names a file under the resource folder, without
// its extension. Each asset type has one registered loader with the extensions it reads; the
// type asked for picks the file. What loads is cached and kept for the run.
//
//   auto pistol = Resources::Load<GameObject>("Weapons/Pistol");      // a template (.json)
//   auto table  = LoadTextResource("Tables/Items");                  // .txt / .csv text (TextAsset.h)
//   auto req    = Resources::LoadAsync<GameObject>("Weapons/Pistol"); // done a frame later
//   co_await req;  ...  req->asset()
//
// Other modules register their asset types at boot:
//   Resources::RegisterLoader<Sprite>("sprite", {".png", ".jpg", ".sprite.json"},
//       [](const std::string& file, const std::string& path) { return LoadSprite(file); });
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// An asynchronous load: finished at the start of a later frame (never the frame of the call).
class ResourceRequest {
public:
    virtual ~ResourceRequest() = default;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& path() const { return path_; }
    std::type_index type() const { return type_; }
    // The loaded asset (null until done, and null when the load failed).
    const std::shared_ptr<void>& assetUntyped() const { return asset_; }

private:
    friend class Resources;
    std::string path_;
    std::type_index type_ = typeid(void);
    std::shared_ptr<void> asset_;
    bool done_ = false;
    uint64_t stamp_ = 0;
};

template <typename T>
class LoadRequest final : public ResourceRequest {
public:
    std::shared_ptr<T> asset() const { return std::static_pointer_cast<T>(assetUntyped()); }
};

class Resources {
public:
    // file: the full path of the file found; path: the resource path asked for. Returns null
    // (after logging why) when the file cannot be used.
    using LoadFn = std::function<std::shared_ptr<void>(const std::string& file, const std::string& path)>;
    struct Loader {
        std::type_index type = typeid(void);
        std::string kind;                     // "template", "sprite", ... for messages
        std::vector<std::string> extensions;  // tried in order, e.g. {".png", ".sprite.json"}
        LoadFn load;
    };

    // Registers (or replaces) the loader of asset type T. load(file, path) -> std::shared_ptr<T>.
    template <typename T, typename F>
    static void RegisterLoader(std::string kind, std::vector<std::string> extensions, F load) {
        Loader l;
        l.type = typeid(T);
        l.kind = std::move(kind);
        l.extensions = std::move(extensions);
        l.load = [fn = std::move(load)](const std::string& file, const std::string& path) -> std::shared_ptr<void> {
            std::shared_ptr<T> asset = fn(file, path);
            return asset;
        };
        AddLoader(std::move(l));
    }
    static void AddLoader(Loader loader);
    static const Loader* FindLoader(std::type_index type);

    // The cached asset, or a fresh load. A missing file, one of another kind or one that does
    // not load gives null and one log line.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), path));
    }
    static std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view path);

    template <typename T>
    static std::shared_ptr<LoadRequest<T>> LoadAsync(std::string_view path) {
        auto r = std::make_shared<LoadRequest<T>>();
        Queue(r, typeid(T), path);
        return r;
    }

    // The file a resource path names for an asset type ("" when there is none); no log.
    static std::string FindFile(std::type_index type, std::string_view path);
    // The resource path of a cached asset ("" when it was not loaded here).
    static std::string PathOf(const void* asset);
    static bool IsLoaded(std::type_index type, std::string_view path);

    // The resource folder: TW_RESOURCE_DIR unless set (the engine sets it at boot); setting
    // "" goes back to TW_RESOURCE_DIR.
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // Drops every cached asset (assets still held elsewhere live on) and pending request.
    static void UnloadAll();
    // Engine side, at the start of each frame: finishes the requests made before this frame.
    static void BeginFrame();
    static size_t PendingCount();

private:
    static void Queue(std::shared_ptr<ResourceRequest> r, std::type_index type, std::string_view path);
};

}  // namespace engine
