#pragma once
// The paged help screen over the gameplay screen. Each page explains one gesture and is keyed
// by a TutorialType (its ItemUITutorialType); the player browses every page from the gameplay
// screen's help button, and the game forces a single page, without the navigation, the first
// time the player meets its situation. Every page shown is remembered in the preferences, so a
// page is forced at most once per installation.
//
//   UITutorial::Open(TutorialType::DropItem, false);   // shows the screen, then the page
//
// The screen is pooled: the dots and the button wiring are made once per copy; the closing
// animation ends in Despawn, which returns the copy to the pool.
#include <map>
#include <string>
#include "game/core/startup/BaseUI.h"
#include "game/core/startup/TutorialType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tumblewick {

// Names the page of the tutorial it sits on (a template setting).
class ItemUITutorialType : public engine::Component {
public:
    TW_COMPONENT(ItemUITutorialType, tutType)
    TutorialType tutType = TutorialType::DropItem;
};

class UITutorial : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(UITutorial, BaseUI)

    // Names of the objects the screen finds in its template, its dot template and its
    // animation states.
    static constexpr const char* kNextName = "bt_Next";
    static constexpr const char* kPrevName = "bt_Prev";
    static constexpr const char* kCloseName = "bt_Close";
    static constexpr const char* kContentName = "ContentTut";
    static constexpr const char* kDescriptionName = "txt_Description";
    static constexpr const char* kDotsName = "ContainDots";
    static constexpr const char* kDotTemplate = "UI/Tutorial/Dot";
    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kCloseState = "Close";
    // The slide: where the incoming page waits, how far and how long the content moves.
    static constexpr float kSlideDistance = 1000;
    static constexpr float kSlideSeconds = 0.2f;

    engine::Ref<engine::Button> btNext;
    engine::Ref<engine::Button> btPrev;
    // Its children are the pages, in page order; the slide moves its anchored position.
    engine::Ref<engine::RectTransform> rectContentTut;
    int currentIndexTut = 0;
    engine::Ref<engine::Text> txtDesciptionTut;
    // One dot per page; a dot's first child is its highlight.
    engine::Ref<engine::Transform> trContainDots;
    engine::Vec2 posTutLeft{-kSlideDistance, 0};
    engine::Vec2 posTutRight{kSlideDistance, 0};
    std::map<TutorialType, engine::Ref<engine::GameObject>> dictTutObjects;

    // Shows the screen on the gameplay popup canvas and forces the page (the calling order
    // every opener follows). Null when the screen could not be shown.
    static UITutorial* Open(TutorialType type, bool showNavigation);

    // Plays the opening state from its start.
    void OnEnabled() override;
    void OnStarted() override;
    // Wakes as every screen does, then registers itself as UIMgr::uiTutorial.
    void OnCreated() override;
    void LoadResources() override;
    // Finds the widgets, scales the pages to the screen, makes one dot per page and maps
    // every page type to its page.
    void FindComponents() override;
    void RegisterButtons() override;

    // Shows the page of the type alone, with or without the next and previous buttons and the
    // dots. A type without a page is logged and changes nothing.
    void ForceShowTut(TutorialType type, bool showNavigation);
    // Page n alone: its dot lit, content and page at the centre, its type marked shown and
    // its description under it.
    void ShowPage(int n);
    // One page on (wrapping), sliding in from the right (next) or the left (previous).
    void OnClickNext();
    void OnClickPrev();
    // The end of a slide.
    void ShowCurrentPage();
    // Remembers that the tutorial was closed once and plays the closing state, which ends
    // in Despawn.
    void OnClickClose();
    void Despawn();

    int pageCount() const;
    // 1 on screens as tall as 1100 x 600 or taller; wider screens shrink the pages.
    static float PageScale();

private:
    void Slide(int newIndex, engine::Vec2 incomingAt, float contentTo);
    void PlayState(const char* state);
    engine::GameObject* PageAt(int index) const;
    engine::GameObject* DotAt(int index) const;
};

}  // namespace Tumblewick
