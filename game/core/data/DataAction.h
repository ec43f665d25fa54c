#pragma once
// One entry of the per-object action menu: one row of the action table.
#include <string>
#include "game/core/data/ObjectAction.h"
#include "engine/serial/Fields.h"

namespace Tumblewick {

struct DataAction {
    ObjectAction actionId = ObjectAction::Active;
    std::string name;
    // Picture of the action's button.
    std::string spritePath;
    ActionKind category = ActionKind::None;
    // The action toggles on and off.
    bool isTwoState = false;
    // The button sits on the second ring of the circular action menu.
    bool isOfRound2 = false;
    // Degrees: where on its ring the button sits.
    float angleOfCircle = 0;

    TW_FIELDS(DataAction, actionId, name, spritePath, category, isTwoState, isOfRound2, angleOfCircle)
};

}  // namespace Tumblewick
