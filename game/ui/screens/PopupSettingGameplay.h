#pragma once
// The pause menu of gameplay: opening it stops time; it offers going on with the game or back
// to the home screen. Going home is when the game may ask for a rating and shows an
// interstitial advertisement.
//
// Going on restores the time scale the menu found when it opened, so a game paused with the
// pause button stays paused (with its flag and button) and slow motion stays slow.
#include "game/core/startup/BaseUI.h"
#include "engine/resources/ComponentRegistry.h"

class PopupSettingGameplay : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(PopupSettingGameplay, BaseUI)

    static constexpr const char* kResumeName = "bt_Resume";
    static constexpr const char* kHomeName = "bt_Home";

    // The time scale when the menu opened.
    float timeScaleFound = 1;

    // Remembers the time scale, then stops time.
    void OnEnabled() override;
    void RegisterButtons() override;

    void OnClickResume();
    void OnClickHome();

    // The rating prompt rule: not rated, not asked in this run, asked fewer than "RateLimit"
    // times, and more than "TimeplayInSessionShowrate" seconds in this run and
    // "TotalTimeplayShowrate" in all runs.
    static bool ShouldShowRate();
    // Applies the rule: when it holds, counts the prompt and opens it on the home popup canvas.
    static bool TryShowRate();
};
