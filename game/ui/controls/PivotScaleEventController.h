#pragma once
// The pivot and scale handles over the objects being resized: the gameplay screen's size panel
// (panelResizeObject). Two bars, one per axis, sit on the centre of the selection every frame,
// turned with the object when only one is selected; pressing the widget and dragging away from
// the centre or towards it scales every selected object uniformly, and the bars grow and
// shrink with the scale. The widget shares the live world's selection list rather than copying
// it, so it sees every change at once, and hides itself once that list is empty.
//
// The widget is anchored at the lower-left corner of the gameplay screen's rectangle (which
// begins at the safe area's left edge) and placed there in canvas units.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Tumblewick {

class PivotScaleEventController : public engine::Component,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler {
public:
    TW_COMPONENT(PivotScaleEventController)

    using TargetList = std::vector<engine::Ref<engine::GameObject>>;

    // Names of the two bars below the widget.
    static constexpr const char* kRectPivotXName = "rectPivotX";
    static constexpr const char* kRectPivotYName = "rectPivotY";

    // The bar of the x axis; its width is the widget's scale display.
    engine::Ref<engine::RectTransform> rectPivotX;
    // The bar of the y axis, always as wide as rectPivotX.
    engine::Ref<engine::RectTransform> rectPivotY;
    // The bar width that stands for scale 1 (rectPivotX's authored width).
    float defWidthPivot = 0;
    engine::Vec2 startPosCanvas{0, 0};
    // Canvas distance between the pointer and the targets' centre when the drag began.
    float startCanvasDistance = 0;
    // The list being scaled: the very list handed to SetTarget (not a copy); null until then.
    TargetList* targetsScale = nullptr;
    engine::RoutineHandle corouScale;
    engine::RoutineHandle corouFollowTarget;
    // The reference canvas: 1100 wide, 1100 x screen height / screen width tall.
    engine::Vec2 canvasSize{0, 0};
    float minWidthPivot = 0;
    float maxWidthPivot = 0;
    engine::Ref<engine::RectTransform> mRectTransform;
    // The safe area's left inset in canvas units (x only).
    engine::Vec2 offSetSafeArea{0, 0};

    // Takes a new list and restarts following it. The list must outlive the widget's use of
    // it; when its owner is given, the list counts as empty once that owner is gone.
    void SetTarget(TargetList& targets, engine::Component* listOwner = nullptr);
    // The mean position of the listed objects that still exist; (0, 0, 0) when none does.
    engine::Vec3 GetTargetsCenter() const;
    // The z rotation (degrees) of the only target, or 0 (no rotation).
    float GetTargetRotation() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OnCreated() override;
    void OnDisabled() override;

private:
    // The shared list, or null when none was handed over or its owner is gone.
    TargetList* Targets() const;
    bool TargetsEmpty() const;
    void SetBarWidth(float width);
    // The reference canvas and safe-area inset for the current screen size.
    void MeasureCanvas();
    // Distance in canvas units between the primary pointer and the targets' centre.
    float CanvasDistance() const;
    engine::Routine FollowTargetRoutine();
    engine::Routine DragHandleRoutine();

    engine::Ref<engine::Component> listOwner_;
    bool hasListOwner_ = false;
    int measuredWidth_ = 0, measuredHeight_ = 0;
};

}  // namespace Tumblewick
