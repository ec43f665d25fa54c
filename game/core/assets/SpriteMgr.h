#pragma once
// Hands out the few sprites code picks by key (team flags, the gold icon), loading each once
// and keeping it, failures included.
#include <map>
#include <memory>
#include "game/core/data/EnumKey.h"
#include "engine/render/Sprite.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class SpriteMgr : public BuildOrder {
public:
    explicit SpriteMgr(GameMgr* gameMgr);
    SpriteMgr(const SpriteMgr&) = delete;
    SpriteMgr& operator=(const SpriteMgr&) = delete;

    GameMgr* gameMgr = nullptr;
    // Key -> loaded sprite; an entry may hold no sprite when its load failed (not retried).
    std::map<EnumKey, std::shared_ptr<engine::Sprite>> dictSprites;

    // The sprite of a key (TeamType Red/Green/Yellow, CurrencyType Gold); null when it does
    // not load or the key has no sprite (TeamType None), logged once.
    std::shared_ptr<engine::Sprite> GetSprite(EnumKey key);
};

}  // namespace Tumblewick
