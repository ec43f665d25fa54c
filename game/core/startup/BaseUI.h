#pragma once
// The base of every screen and popup. When a screen's copy is created it keeps itself across
// scene changes and prepares itself in a fixed order: LoadResources, FindComponents,
// RegisterButtons, SubscribeEvents. The subscriptions end when the copy is destroyed. A shown
// screen is a pooled copy, so creation (and with it the button wiring and the subscriptions)
// happens once per copy, while the enable and disable steps run at every show and hide.
//
// A screen overrides the steps it needs and, where it keeps the base behaviour, calls the
// base first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace QuillonFramework {

class BaseUI : public engine::Component {
public:
    TW_COMPONENT(BaseUI, rectContent, heightPopup, roofAnchorPosY, canvasHeight, rectHeader, rectFooter,
                 def_AnchorPos_Footer)

    // Layout references a screen's template may fill; no base step reads them.
    engine::Ref<engine::RectTransform> rectContent;
    float heightPopup = 0;
    float roofAnchorPosY = 0;
    float canvasHeight = 2500;
    engine::Ref<engine::RectTransform> rectHeader;
    engine::Ref<engine::RectTransform> rectFooter;
    engine::Vec2 def_AnchorPos_Footer{0, 0};

    // Every time the screen becomes active (also when the pool hands the copy out again).
    void OnEnabled() override;
    // Once, before the copy's first frame.
    void OnStarted() override;
    // Removes the event handlers SubscribeEvents added.
    virtual void UnsubscribeEvents();
    // Adds the screen's event handlers (once per copy).
    virtual void SubscribeEvents();
    // Runs UnsubscribeEvents.
    void OnDestroyed() override;
    // Every time the screen becomes inactive (also when it goes back to the pool).
    void OnDisabled() override;
    virtual void MoveUpContent();
    // Once per copy: survive scene changes, then LoadResources, FindComponents,
    // RegisterButtons and SubscribeEvents.
    void OnCreated() override;
    // Loads the templates and sprites the screen needs.
    virtual void LoadResources();
    // Looks up the screen's child widgets.
    virtual void FindComponents();
    // Attaches the screen's button handlers.
    virtual void RegisterButtons();
};

}  // namespace QuillonFramework
