/*
 * Maps a currency or team value to the pair SpriteMgr loads from; the three flags share one sheet,
 * so their names here must match the sprite names inside it.
 */
#include "game/core/assets/SpritePaths.h"
#include "game/core/data/CurrencyType.h"
#include "game/core/data/TeamType.h"

namespace Tumblewick::SpritePaths {

const std::map<EnumKey, std::pair<std::string, std::string>>& SpritePaths() {
    static const std::map<EnumKey, std::pair<std::string, std::string>> table = {
        {EnumKey(CurrencyType::Gold), {"UI/gold", ""}},
        {EnumKey(TeamType::Red), {"UI/flags", "flags_red"}},
        {EnumKey(TeamType::Green), {"UI/flags", "flags_green"}},
        {EnumKey(TeamType::Yellow), {"UI/flags", "flags_yellow"}},
    };
    return table;
}

}  // namespace Tumblewick::SpritePaths
