/*
 * Lists the template path of each screen in a constant table that is built on the first call and
 * handed out by reference.
 */
#include "game/core/assets/UIPrefabPaths.h"

namespace Tumblewick {

const std::map<UIType, std::string>& UIPrefabPaths::UIPrefabPath() {
    // No path is derived from the enumerator name, so a new UIType has no entry until a row is
    // added.
    static const std::map<UIType, std::string> table = {
        {UIType::UIGameplay, "UI/UIGameplay"},
        {UIType::UIHome, "UI/UIHome"},
        {UIType::PopupSettingGameplay, "UI/PopupSettingGameplay"},
        {UIType::UITutorial, "UI/UITutorial"},
        {UIType::PopupRate, "UI/PopupRate"},
        {UIType::PopupUnlockItem, "UI/PopupUnlockItem"},
        {UIType::UISaveLoad, "UI/UISaveLoad"},
        {UIType::UIControllHuman, "UI/UIControllHuman"},
        {UIType::UIChooseTemplate, "UI/UIChooseTemplate"},
        {UIType::UIModEditor, "UI/UIModEditor"},
        // The file keeps its older name.
        {UIType::UIScreenMobData, "UI/UIScreenModData"},
    };
    return table;
}

}  // namespace Tumblewick
