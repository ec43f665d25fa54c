#pragma once
// The home screen: the map chooser (a row of map buttons), the play button that starts the
// sandbox on the chosen map, the button that opens the player's custom creatures (mob files)
// and the quit button. Every time it is shown the choice returns to map 0.
#include <string>
#include "game/core/startup/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tumblewick {

class UIHome : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(UIHome, BaseUI)

    // Names of the objects the screen finds in its template.
    static constexpr const char* kMapContainerName = "MapContainer";
    static constexpr const char* kSelectMarkName = "SelectMark";
    static constexpr const char* kPlayButtonName = "bt_Play";
    static constexpr const char* kMobFileButtonName = "bt_MobFiles";
    static constexpr const char* kQuitButtonName = "bt_Quit";
    // Analytics event of the mob-file list button.
    static constexpr const char* kMobFileListEvent = "home_open_mob_files";
    // Orthographic size of the main camera while the home screen is up.
    static constexpr float kCameraSize = 1.3f;
    // Toast when the mob-file list cannot be opened.
    static constexpr const char* kMobListUnavailable = "My Creatures can't be opened right now";
    // Toast when the data folder cannot take files; the reason follows.
    static constexpr const char* kProgressNotSaved = "Progress can't be saved: the data folder ";

    // The container whose children are the map buttons; a map's index is its child index.
    engine::Ref<engine::Transform> trContainMap;

    // Selects map 0 again and sets the camera size. The first time, when the data folder
    // cannot take files, a toast says that progress can't be saved, and why.
    void OnEnabled() override;
    // Switches the map row's layout off and makes every map button a square of the first
    // button's smaller side.
    void OnStarted() override;
    void FindComponents() override;
    void RegisterButtons() override;

    // Exactly one selection mark on (button index) and GeneralVariables::mapSelected = index.
    // An index that names no map button is ignored (logged).
    void SelectMap(int index);
    // Starts the sandbox on the chosen map.
    void OnClickPlay();
    // Opens the list of custom creatures over the home screen and puts this screen away.
    void OpenMobFileList();
    void OnClickQuit();

    int mapCount() const;

    // The toast's text for the data folder's problem ("" when the folder takes files).
    static std::string ProgressWarning();

private:
    void BindButton(const char* name, void (UIHome::*handler)());
    bool savingChecked_ = false;
};

}  // namespace Tumblewick
