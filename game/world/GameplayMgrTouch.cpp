// The touch input loop: once a frame it reads the fingers and decides what a finger going down
// means (grab the object under it, select it on a double tap, toggle it in the selection while
// paused, pan the camera, place a power, or drag a new item out of the catalogue), hands the
// moves and the release to OnTouchMove and OnTouchUp (GameplayMgrSelection.cpp), zooms with two
// fingers or the mouse wheel, and lets go of whatever the finger holds when a full-screen
// advertisement covers the game or the system takes the touch away.
//
// Tap and double-tap windows run on the unscaled clock, so they keep their length while the
// game is paused or in slow motion.
#include <algorithm>
#include <cmath>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/IApplyMobData.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Tumblewick {
namespace {

float TouchClock() { return static_cast<float>(engine::Time::unscaledTime()); }

GeneralVariables* RunFlags() {
    GameMgr* game = GameMgr::instance;
    return game ? game->generalVariables.get() : nullptr;
}

engine::GameObject* TemplateOf(EnumKey key) {
    GameMgr* game = GameMgr::instance;
    return game && game->prefabMgr ? game->prefabMgr->GetPrefab(key) : nullptr;
}

bool IsLevelItem(ObjectId item) {
    return item == ObjectId::LevelWater || item == ObjectId::LevelAcid || item == ObjectId::LevelLava;
}

bool IsLivingItem(ObjectId item) {
    return std::find(GameConst::itemsLiving.begin(), GameConst::itemsLiving.end(), item) != GameConst::itemsLiving.end();
}

// The fields of one run of the touch loop besides the touch record.
struct PinchState {
    // World distance between the two fingers (fixed camera) when the pinch began.
    float startDistane2Touch = 0;
    // The main camera's orthographic size when the pinch began.
    float startCameraSize = 0;
    bool isStartScale = false;
    // Finger id of the finger that started the gesture; -1 when none.
    int fingerId1Touch = -1;
};

float FingerSpread(engine::Camera* fixed, const engine::Touch& a, const engine::Touch& b) {
    if (!fixed) return 0;
    return engine::Vec2::Distance(fixed->ScreenToWorld(a.position).xy(), fixed->ScreenToWorld(b.position).xy());
}

bool TouchOverInterface(int index) { return !GameUtils::IsTouchOffUI(index); }

}  // namespace

// ------------------------------------------------------------------ starting

void GameplayMgr::StartCheckMouseInputAction() {
    if (corouInputAction) StopCoroutine(corouInputAction);
    corouInputAction = StartCoroutine(MouseInputRoutine());
}

// ------------------------------------------------------------------ the finger goes down

bool GameplayMgr::TouchDownAt(TouchState& s, engine::Vec2 screenPos, bool overInterface) {
    // 1
    s.hitResult = {};
    s.hitTargetConnect = {};
    s.timeTouchDown = TouchClock();
    s.isTouchNoMove = true;
    s.startTouchDown = FingerWorld(screenPos);

    // 2: over the interface only a catalogue button's press (made in this frame) counts.
    if (overInterface) {
        if (resultPointerDown == PointerDownResult::ItemUI) {
            s.worldTouchPos = s.startTouchDown;
            return true;
        }
        resultPointerDown = PointerDownResult::None;
        return false;
    }

    // 3
    s.worldTouchPos = s.startTouchDown;
    const float now = TouchClock();

    auto panStart = [&] {
        // 8
        engine::Camera* cam = mainCam.Get();
        engine::Camera* fixed = camStatic.Get();
        if (!cam || !fixed) return;
        s.posTouchDownCamStatic = fixed->ScreenToWorld(screenPos).xy();
        s.startPosCam = cam->transform()->position().xy();
        fixed->SetOrthographicSize(cam->orthographicSize());
    };

    // 4
    if (categorySelected == CategoryId::Power) {
        if (!IsLevelItem(itemSelected)) {
            ClearMultiSelection();
            SpawnPowerPreview(s.worldTouchPos);
            resultPointerDown = PointerDownResult::None;
            return false;
        }
        resultPointerDown = PointerDownResult::Move;
        lastTimeObjectSelected = now;
        panStart();
        return false;
    }

    // 5
    const engine::RaycastHit2D hit = PickSelectableAt(engine::Vec3{s.worldTouchPos, 0});
    if (hit) {
        engine::GameObject* object = HitObject(hit);
        // 5.1
        resultPointerDown = PointerDownResult::Object;
        s.hitResult = hit;
        holdingObject = object;
        if (engine::Rigidbody2D* target = rigiTarget.Get())
            target->transform()->SetPosition(engine::Vec3{s.worldTouchPos, target->transform()->position().z});
        IObjectItem* item = object ? object->GetComponent<IObjectItem>() : nullptr;
        const bool paused = IsPaused();
        // 5.2: while paused nothing is dragged, so no joint is made.
        if (!paused && object) {
            DestroyHoldJoint();
            auto* joint = object->AddComponent<engine::RelativeJoint2D>();
            joint->SetAutoConfigureOffset(true);
            joint->SetLinearOffset({0, 0});
            joint->SetAngularOffset(0);
            joint->SetCorrectionScale(kHoldCorrectionScale);
            joint->SetConnectedBody(rigiTarget.Get());
            joint->SetMaxForce(kHoldMaxForce);
            joint->SetMaxTorque(0);
            relativeJointHoldObject = joint;
            // The joint takes its offset from the pose now, before the finger moves on.
            engine::Physics2D::SyncTransforms();
        }
        // 5.3
        if (item) item->HoldObject();
        if (paused) {
            // 5.4: each touch toggles the object in the selection.
            if (object) {
                auto member = std::find_if(multilObjectSelected.begin(), multilObjectSelected.end(),
                                           [object](const engine::Ref<engine::GameObject>& e) { return e.Get() == object; });
                if (member != multilObjectSelected.end()) {
                    if (item) item->HideHighLight();
                    multilObjectSelected.erase(member);
                } else {
                    if (item) item->ShowHighLight(GameConst::ColorHighlightYellow);
                    multilObjectSelected.push_back(object);
                }
            }
            if (multilObjectSelected.size() == 1) {
                objectSelected = multilObjectSelected.front();
                ShowSelectedObjectMenu();
            } else if (multilObjectSelected.size() > 1) {
                SelectPriorityObject();
            }
        } else {
            // 5.5: the second touch on the same object within the window selects it.
            if (object && object == lastObjectSelected.Get() && now - lastTimeObjectSelected < GameConst::deltaTimeDoubleClick &&
                item) {
                if (engine::GameObject* old = objectSelected.Get())
                    if (IObjectItem* oldItem = old->GetComponent<IObjectItem>()) oldItem->HideHighLight();
                // (A vehicle part joined to its vehicle will select the vehicle once vehicles
                // exist; every object selects itself for now.)
                objectSelected = object;
                ClearMultiSelection();
                multilObjectSelected.push_back(objectSelected);
                ShowSelectedObjectMenu();
            }
            lastObjectSelected = object;
            lastTimeObjectSelected = now;
        }
        // 5.6: a connecting tool draws its line from the touched point.
        if (categorySelected == CategoryId::Tool) {
            if (item) item->ShowHighLight(GameConst::ColorHighlightBlue);
            if (engine::GameObject* linePrefab = TemplateOf(EnumKey(PrefabKey::LineConnectPreview))) {
                if (engine::GameObject* line = ObjectPool::Spawn(linePrefab, engine::Vec3{hit.point, 0}, 0))
                    lineConnectPreview = line->transform();
            }
        }
        return false;
    }

    // 6: on open map the action menu may go, and a touch just after another clears the selection.
    GameMgr* game = GameMgr::instance;
    if (game && game->remoteConfigMgr && game->remoteConfigMgr->GetValue<int>(RemoteConfigKey::ShowNewMenuAction) > 0 &&
        screen.hideMenuAction)
        screen.hideMenuAction();
    if (now - lastTimeObjectSelected < GameConst::deltaTimeDoubleClick) DeselectAll();
    // 7
    resultPointerDown = PointerDownResult::Move;
    lastTimeObjectSelected = now;
    panStart();
    return false;
}

// ------------------------------------------------------------------ dragging an item out

void GameplayMgr::DragOutTestAt(TouchState& s, engine::Vec2 screenPos) {
    engine::Camera* cam = mainCam.Get();
    if (!cam) {
        resultPointerDown = PointerDownResult::None;
        return;
    }
    // 1-2: a move to the right, toward the map, and more sideways than up or down.
    const engine::Vec2 p = FingerWorld(screenPos);
    const float dx = p.x - s.worldTouchPos.x;
    const float dy = std::fabs(p.y - s.worldTouchPos.y);
    const bool farEnough = dx > GameConst::MinDistanceDragObject * cam->orthographicSize() / 5;
    const bool sideways = dy == 0 ? dx > 0 : dx / dy > GameConst::PercentXYDragObject;
    if (!farEnough || !sideways) {
        resultPointerDown = PointerDownResult::None;
        return;
    }
    // 3
    if (IsLivingItem(objectID) && layerHumanAvailables.empty()) {
        ShowNoFreeHumanLayerToast();
        return;
    }
    // 4: a fresh copy (not pooled) under the finger.
    engine::GameObject* prefab = TemplateOf(EnumKey(objectID));
    if (!prefab) {
        engine::Log::Warning("Drag-out: item " + engine::ToString(objectID) + " has no template; nothing comes out",
                             gameObject());
        return;
    }
    s.worldTouchPos = p;
    engine::GameObject* copy = engine::Instantiate(prefab, engine::Vec3{p, 0}, 0);
    s.objectDrag = copy;
    // A custom creature's button brings that creature, as a tap on the map does.
    if (mobFileItemUI)
        if (auto* mob = copy->GetComponent<IApplyMobData>()) mob->ApplyMobData(mobFileItemUI);
    if (auto* human = copy->GetComponent<HumanController>()) {
        if (!layerHumanAvailables.empty()) human->initLayer = layerHumanAvailables.front();
        human->BeginDrag();
    } else if (IObjectItem* item = copy->GetComponent<IObjectItem>()) {
        item->BeginDrag();
    }
}

// ------------------------------------------------------------------ zoom

void GameplayMgr::SetCameraZoom(float size) {
    engine::Camera* cam = mainCam.Get();
    if (!cam || !std::isfinite(size)) return;
    cam->SetOrthographicSize(std::clamp(size, GameConst::MinZoomCamera, GameConst::MaxZoomCamera));
}

void GameplayMgr::WheelZoomStep() {
    const float notches = engine::Input::mouseScrollDelta().y;
    if (notches == 0 || !std::isfinite(notches)) return;
    if (engine::EventSystem::IsPointerOverUI(engine::PointerState::kHoverId)) return;
    engine::Camera* cam = mainCam.Get();
    if (!cam) return;
    SetCameraZoom(cam->orthographicSize() - notches * kWheelZoomStep);
}

// ------------------------------------------------------------------ the loops

engine::Routine GameplayMgr::TouchInputRoutine() {
    // Start: a cleared record (TouchState's own defaults) and no gesture.
    TouchState state;
    PinchState pinch;
    while (true) {
        if (touchInputStep) {
            touchInputStep(*this, state);
            co_await engine::NextFrame();
            continue;
        }
        bool dragOutDue = false;
        const int count = engine::Input::touchCount();
        if (count == 0) {
            // 1
            state.hitResult = {};
            state.hitTargetConnect = {};
            resultPointerDown = PointerDownResult::None;
            ReleasePowerPreview();
            state.objectDrag.Reset();
            pinch.fingerId1Touch = -1;
        } else if (count == 1) {
            // 2
            const engine::Touch t0 = engine::Input::GetTouch(0);
            if (pinch.fingerId1Touch == -1) pinch.fingerId1Touch = t0.fingerId;
            switch (t0.phase) {
                case engine::TouchPhase::Began:
                    dragOutDue = TouchDownAt(state, t0.position, TouchOverInterface(0));
                    break;
                case engine::TouchPhase::Moved:
                    OnTouchMove(state);
                    break;
                case engine::TouchPhase::Ended:
                    OnTouchUp(state);
                    break;
                case engine::TouchPhase::Cancelled:
                    // The system took the finger (a call, the app going to the background):
                    // what it held is let go as on a release, so a dragged-out item is
                    // registered like any other and the hold joint goes.
                    engine::Log::Info(kLogTouchCancelled, gameObject());
                    OnTouchUp(state);
                    break;
                case engine::TouchPhase::Stationary:
                    break;
            }
        } else if (count == 2) {
            // 3
            const engine::Touch t0 = engine::Input::GetTouch(0);
            const engine::Touch t1 = engine::Input::GetTouch(1);
            auto pinchStep = [&] {
                const float d = FingerSpread(camStatic.Get(), t0, t1);
                SetCameraZoom(pinch.startCameraSize + (d - pinch.startDistane2Touch) / kPinchDivisor);
            };
            auto endOf = [&](const engine::Touch& t) {
                if (t.fingerId == pinch.fingerId1Touch) OnTouchUpAt(state, t.position);
                pinch.isStartScale = false;
            };
            const bool pinchAllowed = !TouchOverInterface(1);
            switch (t0.phase) {
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Cancelled:
                    endOf(t0);
                    break;
                case engine::TouchPhase::Moved:
                    if (pinch.isStartScale && pinchAllowed) pinchStep();
                    if (t0.fingerId == pinch.fingerId1Touch) OnTouchMoveAt(state, t0.position);
                    break;
                default:
                    break;
            }
            switch (t1.phase) {
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Cancelled:
                    endOf(t1);
                    break;
                case engine::TouchPhase::Moved:
                    if (pinch.isStartScale && pinchAllowed) pinchStep();
                    if (t1.fingerId == pinch.fingerId1Touch) OnTouchMoveAt(state, t1.position);
                    break;
                case engine::TouchPhase::Began:
                    if (pinchAllowed && mainCam) {
                        pinch.startDistane2Touch = FingerSpread(camStatic.Get(), t0, t1);
                        pinch.startCameraSize = mainCam->orthographicSize();
                        pinch.isStartScale = true;
                    }
                    break;
                default:
                    break;
            }
        }
        // (more than two fingers: nothing)

        if (dragOutDue) {
            co_await engine::RealSeconds(kDragOutWait);
            if (engine::Input::touchCount() > 0) DragOutTestAt(state, engine::Input::GetTouch(0).position);
            else resultPointerDown = PointerDownResult::None;
        }
        WheelZoomStep();
        // 5: a full-screen advertisement lets go of the finger.
        GeneralVariables* flags = RunFlags();
        if (flags && flags->isAdsShowOverlay) {
            OnTouchUp(state);
            flags->isAdsShowOverlay = false;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine GameplayMgr::MouseInputRoutine() {
    TouchState state;
    while (true) {
        bool dragOutDue = false;
        const engine::Vec2 pointer = engine::Input::mousePosition();
        if (engine::Input::GetMouseButtonDown(0)) {
            dragOutDue = TouchDownAt(state, pointer, engine::EventSystem::IsPointerOverUI(engine::PointerState::kHoverId) ||
                                                         engine::EventSystem::IsPointerOverUI(0));
        } else if (engine::Input::GetMouseButtonUp(0)) {
            OnMouseUp(state);
        } else if (engine::Input::GetMouseButton(0)) {
            OnMouseMove(state);
        }
        if (dragOutDue) {
            co_await engine::RealSeconds(kDragOutWait);
            DragOutTestAt(state, engine::Input::mousePosition());
        }
        WheelZoomStep();
        co_await engine::NextFrame();
    }
}

}  // namespace Tumblewick
