/*
 * GetSprite answers from dictSprites when it can, and otherwise finds the key's row in
 * SpritePaths, loads from a file or a sheet and stores the outcome.
 */
#include "game/core/assets/SpriteMgr.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/assets/SpritePaths.h"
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
        // Without a sprite name the path is the sprite itself; with one it is a sheet to search.
        if (spriteName.empty()) {
            sprite = engine::LoadSprite(path);  // logs a missing file
        } else {
            sprite = GameUtils::LoadSpriteFromSheet(path, spriteName);
            if (!sprite) engine::Log::Error("SpriteMgr: the sheet \"" + path + "\" has no sprite \"" + spriteName + "\"");
        }
    }
    // Each outcome passes here, null included, which keeps a failed key from loading and logging
    // again.
    dictSprites.emplace(key, sprite);
    return sprite;
}

}  // namespace Tumblewick
