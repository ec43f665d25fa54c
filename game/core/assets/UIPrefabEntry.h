#pragma once
// One screen of the popup manager's table: where its template lives and, once it has been
// needed, the loaded template (kept for the run).
#include <memory>
#include <string>
#include "engine/core/GameObject.h"

namespace Tumblewick {

struct UIPrefabEntry {
    std::shared_ptr<engine::GameObject> uiPrefab;
    std::string uiResoucePath;
};

}  // namespace Tumblewick
