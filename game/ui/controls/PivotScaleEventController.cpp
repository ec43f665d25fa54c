#include "game/ui/controls/PivotScaleEventController.h"
#include <algorithm>
#include <cmath>
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/base/IObjectActions.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Tumblewick {
namespace {

// The human a target stands for: a human's root itself, or the human a body part belongs to.
engine::GameObject* HumanOf(engine::GameObject* object) {
    if (!object) return nullptr;
    if (object->GetComponent<HumanController>()) return object;
    if (auto* part = object->GetComponent<BaseBodyPartController>()) return part->GetParentObject();
    return nullptr;
}

// Scales a human as a whole: through its own actions when its root has them, else every one
// of its body parts with the same factor (the selected ones and the others alike).
void ResizeHuman(engine::GameObject* human, float factor) {
    if (auto* actions = human->GetComponent<IObjectActions>()) {
        actions->Resize(factor);
        return;
    }
    auto* controller = human->GetComponent<HumanController>();
    if (!controller) return;
    for (const auto& part : controller->bodyParts)
        if (BaseBodyPartController* p = part.Get()) p->Resize(factor);
}

}  // namespace

void PivotScaleEventController::OnCreated() {
    // 1-2: the bars and the width that stands for scale 1.
    engine::Transform* x = TransformExt::FindDeep(transform(), kRectPivotXName);
    engine::Transform* y = TransformExt::FindDeep(transform(), kRectPivotYName);
    rectPivotX = x ? engine::RectOf(x->gameObject()) : nullptr;
    rectPivotY = y ? engine::RectOf(y->gameObject()) : nullptr;
    if (!rectPivotX || !rectPivotY)
        engine::Log::Error(std::string("Scale handles: the bars \"") + kRectPivotXName + "\" and \"" + kRectPivotYName +
                               "\" are missing below the widget; the handles cannot scale",
                           gameObject());
    defWidthPivot = rectPivotX ? rectPivotX->width() : 0;
    // 3-5
    MeasureCanvas();
    minWidthPivot = GameConst::MinScaleObject * defWidthPivot;
    maxWidthPivot = GameConst::MaxScaleObject * defWidthPivot;
    mRectTransform = engine::RectOf(gameObject());
}

void PivotScaleEventController::OnDisabled() {
    // Hiding ends both routines; showing the widget again goes through SetTarget.
    corouScale = {};
    corouFollowTarget = {};
    targetsScale = nullptr;
    listOwner_.Reset();
    hasListOwner_ = false;
}

void PivotScaleEventController::MeasureCanvas() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    measuredWidth_ = w;
    measuredHeight_ = h;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float reference = GameConst::OriginScreenResolution.x;
    canvasSize = engine::Vec2{reference, fw > 0 ? reference * fh / fw : 0};
    offSetSafeArea = engine::Vec2{fw > 0 ? engine::Screen::safeArea().x / fw * reference : 0, 0};
}

PivotScaleEventController::TargetList* PivotScaleEventController::Targets() const {
    if (hasListOwner_ && !listOwner_) return nullptr;
    return targetsScale;
}

bool PivotScaleEventController::TargetsEmpty() const {
    const TargetList* list = Targets();
    return !list || list->empty();
}

void PivotScaleEventController::SetBarWidth(float width) {
    if (engine::RectTransform* bar = rectPivotX.Get()) bar->SetSizeWithCurrentAnchors(0, width);
    if (engine::RectTransform* bar = rectPivotY.Get()) bar->SetSizeWithCurrentAnchors(0, width);
}

void PivotScaleEventController::SetTarget(TargetList& targets, engine::Component* listOwner) {
    if (!rectPivotX && !mRectTransform) OnCreated();  // handed a list before it first woke
    // 1
    StopAllCoroutines();
    corouScale = {};
    corouFollowTarget = {};
    // 2
    targetsScale = &targets;
    listOwner_ = listOwner;
    hasListOwner_ = listOwner != nullptr;
    // 3-4
    if (targets.size() < 2) {
        for (const auto& entry : targets) {
            engine::GameObject* object = entry.Get();
            if (!object) continue;
            SetBarWidth(std::fabs(object->transform()->localScale().y) * defWidthPivot);
            break;
        }
    } else {
        SetBarWidth(defWidthPivot);
    }
    // 5
    if (isActiveAndEnabled()) corouFollowTarget = StartCoroutine(FollowTargetRoutine());
}

engine::Vec3 PivotScaleEventController::GetTargetsCenter() const {
    const TargetList* list = Targets();
    if (!list) return engine::Vec3{0, 0, 0};
    engine::Vec3 sum{0, 0, 0};
    int count = 0;
    for (const auto& entry : *list) {
        engine::GameObject* object = entry.Get();
        if (!object) continue;
        sum = sum + object->transform()->position();
        ++count;
    }
    return count ? sum * (1.0f / static_cast<float>(count)) : engine::Vec3{0, 0, 0};
}

float PivotScaleEventController::GetTargetRotation() const {
    const TargetList* list = Targets();
    if (!list || list->size() != 1) return 0;
    engine::GameObject* object = list->front().Get();
    return object ? object->transform()->rotation() : 0;
}

float PivotScaleEventController::CanvasDistance() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return 0;
    const engine::Vec3 pointer = cam->ScreenToViewport(engine::Vec3{engine::Input::mousePosition(), 0});
    const engine::Vec3 centre = cam->WorldToViewport(GetTargetsCenter());
    const engine::Vec2 a{pointer.x * canvasSize.x, pointer.y * canvasSize.y};
    const engine::Vec2 b{centre.x * canvasSize.x, centre.y * canvasSize.y};
    return engine::Vec2::Distance(a, b);
}

void PivotScaleEventController::OnPointerDown(engine::PointerEventData&) {
    // One drag at a time: a press while an earlier drag still runs (its release went
    // elsewhere) ends that one first, so no stray drag keeps scaling at later presses.
    if (corouScale.IsRunning()) StopCoroutine(corouScale);
    corouScale = StartCoroutine(DragHandleRoutine());
}

void PivotScaleEventController::OnPointerUp(engine::PointerEventData&) {
    if (corouScale) StopCoroutine(corouScale);
}

engine::Routine PivotScaleEventController::FollowTargetRoutine() {
    while (true) {
        // 1
        if (TargetsEmpty()) {
            gameObject()->SetActive(false);
            co_return;
        }
        // A resized window: the canvas is measured again.
        if (engine::Screen::width() != measuredWidth_ || engine::Screen::height() != measuredHeight_) MeasureCanvas();
        // 2-4
        engine::RectTransform* own = mRectTransform.Get();
        engine::Camera* cam = engine::Camera::main();
        if (own && cam) {
            const engine::Vec3 v = cam->WorldToViewport(GetTargetsCenter());
            own->SetAnchoredPosition(engine::Vec2{v.x * canvasSize.x - offSetSafeArea.x,
                                                  v.y * canvasSize.y - offSetSafeArea.y});
            own->SetLocalRotation(GetTargetRotation());
        }
        // 5
        co_await engine::NextFrame();
    }
}

engine::Routine PivotScaleEventController::DragHandleRoutine() {
    // 1
    GameMgr* game = GameMgr::instance;
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    if (!world || !world->objectSelected) co_return;
    if (defWidthPivot <= 0) {
        engine::Log::Warning("Scale handles: the bars have no width; nothing is scaled", gameObject());
        co_return;
    }
    float startWidth = 0;
    std::vector<engine::GameObject*> humans;
    // A drag started by a later finger while the first is held begins where things stand,
    // rather than from a width of 0.
    bool first = true;
    while (true) {
        // 2
        if (TargetsEmpty()) co_return;
        TargetList& targets = *Targets();
        if (engine::Input::GetMouseButtonDown(0) || first) {
            // 3
            startCanvasDistance = CanvasDistance();
            startWidth = rectPivotX ? rectPivotX->width() : defWidthPivot;
        } else if (engine::Input::GetMouseButton(0)) {
            // 4.1-4.3
            const float w = std::clamp(startWidth + (CanvasDistance() - startCanvasDistance), minWidthPivot, maxWidthPivot);
            SetBarWidth(w);
            const float factor = w / defWidthPivot;
            // 4.4: the humans among the targets, whether their root or only some of their
            // parts are listed; each scales as a whole, once.
            humans.clear();
            for (const auto& entry : targets) {
                engine::GameObject* human = HumanOf(entry.Get());
                if (human && std::find(humans.begin(), humans.end(), human) == humans.end()) humans.push_back(human);
            }
            // 4.5: everything else on its own. Resizing may change the list (a destroyed
            // object), so it is walked over a copy.
            const TargetList snapshot = targets;
            for (const auto& entry : snapshot) {
                engine::GameObject* object = entry.Get();
                if (!object || HumanOf(object)) continue;
                if (auto* actions = object->GetComponent<IObjectActions>()) actions->Resize(factor);
            }
            // 4.6
            for (engine::GameObject* human : humans) ResizeHuman(human, factor);
        }
        first = false;
        // 5
        co_await engine::NextFrame();
    }
}

TW_REGISTER_COMPONENT(PivotScaleEventController)

}  // namespace Tumblewick
