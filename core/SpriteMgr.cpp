/*
 * Finds sprites by key through the sprite path table and remembers each answer, so repeated
 * requests are served from the map.
 */
#include "core/SpriteMgr.h"
#include "core/SpritePaths.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace Tumblewick {

SpriteMgr::SpriteMgr(GameMgr* owner) : gameMgr(owner) {}

std::shared_ptr<engine::Sprite> SpriteMgr::GetSprite(EnumKey key) {
    if (auto it = dictSprites.find(key); it != dictSprites.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite;
    const auto& table = SpritePaths::SpritePaths();
    if (auto row = table.find(key); row == table.end()) {
        engine::Log::Warning("SpriteMgr: no sprite is listed for " + key.ToText());
    } else {
        const auto& [path, spriteName] = row->second;
        // A sheet is searched by sprite name; the loaders log what they cannot find.
        sprite = spriteName.empty() ? engine::LoadSprite(path) : engine::LoadSprite(path, spriteName);
    }
    // A null result is stored as well: a key that is unlisted or fails to load is logged once,
    // then quietly returns null.
    dictSprites.emplace(key, sprite);
    return sprite;
}

}  // namespace Tumblewick
