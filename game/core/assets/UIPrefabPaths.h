#pragma once
// Where each screen's template lives. Built once, before first use, and never changed.
#include <map>
#include <string>
#include "game/core/startup/UIType.h"

namespace Tumblewick {

class UIPrefabPaths {
public:
    static const std::map<UIType, std::string>& UIPrefabPath();
};

}  // namespace Tumblewick
