#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include <exception>
#include <map>
#include <set>
#include <unordered_map>

#ifndef TW_RESOURCE_DIR
#define TW_RESOURCE_DIR "resources"
#endif

namespace engine {
namespace {

using Key = std::pair<std::type_index, std::string>;

struct Cache {
    std::string root;
    bool rootSet = false;
    std::vector<Resources::Loader> loaders;
    std::map<Key, std::shared_ptr<void>> assets;
    std::unordered_map<const void*, std::string> paths;
    std::set<Key> loading;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
    uint64_t frameSerial = 0;
};

// Never destroyed: cached prototypes must not be torn down during static destruction.
Cache& C() {
    static Cache* c = new Cache;
    return *c;
}

// "Weapons/Pistol" stays; "\\" becomes "/"; absolute paths and ".." are refused.
bool Normalize(std::string_view in, std::string& out) {
    out.assign(in);
    for (char& ch : out)
        if (ch == '\\') ch = '/';
    if (out.empty() || out.front() == '/') return false;
    size_t start = 0;
    while (start <= out.size()) {
        size_t slash = out.find('/', start);
        std::string_view part(out.data() + start, (slash == std::string::npos ? out.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string FileFor(const Resources::Loader& l, const std::string& path) {
    const std::string base = Files::Join(Resources::Root(), path);
    for (auto& ext : l.extensions)
        if (Files::IsFile(base + ext)) return base + ext;
    // A path that already carries one of the extensions is taken as it is.
    for (auto& ext : l.extensions)
        if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0 &&
            Files::IsFile(base))
            return base;
    return {};
}

}  // namespace

void Resources::AddLoader(Loader loader) {
    for (auto& l : C().loaders)
        if (l.type == loader.type) {
            l = std::move(loader);
            return;
        }
    C().loaders.push_back(std::move(loader));
}

const Resources::Loader* Resources::FindLoader(std::type_index type) {
    for (auto& l : C().loaders)
        if (l.type == type) return &l;
    return nullptr;
}

void Resources::SetRoot(const std::string& folder) {
    C().root = folder;
    C().rootSet = !folder.empty();
}

const std::string& Resources::Root() {
    if (!C().rootSet) {
        C().root = TW_RESOURCE_DIR;
        C().rootSet = true;
    }
    return C().root;
}

std::string Resources::FindFile(std::type_index type, std::string_view path) {
    const Loader* l = FindLoader(type);
    std::string norm;
    if (!l || !Normalize(path, norm)) return {};
    return FileFor(*l, norm);
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, std::string_view path) {
    Cache& c = C();
    const Loader* loader = FindLoader(type);
    if (!loader) {
        Log::Error("Resource \"" + std::string(path) + "\": no loader for that kind of asset");
        return nullptr;
    }
    std::string norm;
    if (!Normalize(path, norm)) {
        Log::Error("Resource path \"" + std::string(path) + "\" is not allowed (empty, absolute or with \"..\")");
        return nullptr;
    }
    Key key{type, norm};
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second;

    std::string file = FileFor(*loader, norm);
    if (file.empty()) {
        for (auto& other : c.loaders) {
            if (other.type == type) continue;
            std::string f = FileFor(other, norm);
            if (!f.empty()) {
                Log::Warning("Resource \"" + norm + "\" is a " + other.kind + " (" + f + "), not a " + loader->kind);
                return nullptr;
            }
        }
        std::string tried;
        for (auto& ext : loader->extensions) tried += (tried.empty() ? "" : ", ") + ext;
        Log::Warning("Resource \"" + norm + "\" not found (" + loader->kind + ": " + Files::Join(Root(), norm) +
                     " with " + tried + ")");
        return nullptr;
    }
    if (c.loading.count(key)) {
        Log::Error("Resource \"" + norm + "\" refers to itself while it loads");
        return nullptr;
    }
    // Copy the function: a loader may register more loaders while it runs.
    LoadFn load = loader->load;
    std::string kind = loader->kind;
    c.loading.insert(key);
    std::shared_ptr<void> asset;
    try {
        asset = load(file, norm);
    } catch (const std::exception& e) {
        Log::Error("Resource \"" + norm + "\" (" + kind + ") failed to load: " + e.what());
    } catch (...) {
        Log::Error("Resource \"" + norm + "\" (" + kind + ") failed to load");
    }
    c.loading.erase(key);
    if (!asset) return nullptr;
    c.assets[key] = asset;
    c.paths[asset.get()] = norm;
    return asset;
}

std::string Resources::PathOf(const void* asset) {
    if (!asset) return {};
    auto it = C().paths.find(asset);
    return it == C().paths.end() ? std::string() : it->second;
}

bool Resources::IsLoaded(std::type_index type, std::string_view path) {
    std::string norm;
    if (!Normalize(path, norm)) return false;
    return C().assets.count(Key{type, norm}) != 0;
}

void Resources::Queue(std::shared_ptr<ResourceRequest> r, std::type_index type, std::string_view path) {
    r->path_ = std::string(path);
    r->type_ = type;
    r->stamp_ = C().frameSerial;
    C().pending.push_back(std::move(r));
}

void Resources::BeginFrame() {
    Cache& c = C();
    ++c.frameSerial;
    std::vector<std::shared_ptr<ResourceRequest>> due;
    std::vector<std::shared_ptr<ResourceRequest>> later;
    for (auto& r : c.pending) (r->stamp_ < c.frameSerial ? due : later).push_back(r);
    c.pending = std::move(later);
    for (auto& r : due) {
        r->asset_ = LoadUntyped(r->type_, r->path_);
        r->done_ = true;
    }
}

size_t Resources::PendingCount() { return C().pending.size(); }

void Resources::UnloadAll() {
    Cache& c = C();
    for (auto& r : c.pending) r->done_ = true;
    c.pending.clear();
    // Move the assets out first: destroying a template can run code that looks at the cache.
    auto assets = std::move(c.assets);
    c.assets.clear();
    c.paths.clear();
    assets.clear();
}

}  // namespace engine
