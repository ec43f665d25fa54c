#include "game/core/utils/GameUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace Tumblewick {
namespace {

// A resource path stays inside the resource root: relative, no "..", no backslashes.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

void GameUtils::SetTimeScale(float scale) { engine::Time::SetTimeScale(scale); }

std::string GameUtils::LoadTextResource(std::string_view path) {
    // The engine's text loader once its resources module has registered it (it caches what
    // it reads); until then the file is read straight from the resource root.
    if (engine::Resources::FindLoader(typeid(engine::TextAsset))) return engine::LoadTextResource(path);
    if (!IsSafeResourcePath(path)) {
        engine::Log::Warning("Text resource path \"" + std::string(path) + "\" is not a resource path");
        return {};
    }
    // Text resources are tables or plain text; the path names the file without its extension.
    const std::string base = engine::Files::Join(engine::Resources::Root(), path);
    for (const char* ext : {".txt", ".csv"}) {
        const std::string file = base + ext;
        if (!engine::Files::IsFile(file)) continue;
        std::string text;
        if (engine::Files::ReadText(file, text)) return text;
        return {};
    }
    engine::Log::Warning("No text resource \"" + std::string(path) + "\"");
    return {};
}

}  // namespace Tumblewick
