#include "engine/tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"
#include <cmath>

namespace engine {

using detail::TweenDriver;
using detail::TweenManager;
using detail::TweenRecord;

namespace {

TweenManager& M() { return TweenManager::Get(); }

template <typename T>
T LerpValue(const T& a, const T& b, float p) {
    return a + (b - a) * p;
}

float DistanceOf(float a, float b) { return std::fabs(b - a); }
float DistanceOf(Vec2 a, Vec2 b) { return (b - a).Length(); }
float DistanceOf(Vec3 a, Vec3 b) { return (b - a).Length(); }
float DistanceOf(Color a, Color b) {
    Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

template <typename T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin() override {
        start_ = get_();
        AdjustEnd();
    }
    float Distance() const override { return DistanceOf(start_, end_); }
    void Apply(float p) override { set_(p >= 1 ? end_ : LerpValue(start_, end_, p)); }

protected:
    virtual void AdjustEnd() {}
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_{};
};

// Local z rotation: the short way round from the current angle, unless asked otherwise.
class AngleDriver : public ValueDriver<float> {
public:
    AngleDriver(std::function<float()> get, std::function<void(float)> set, float end, bool shortest)
        : ValueDriver<float>(std::move(get), std::move(set), end), shortest_(shortest) {}

protected:
    void AdjustEnd() override {
        if (shortest_) end_ = start_ + Mathf::DeltaAngle(start_, end_);
    }

private:
    bool shortest_;
};

// Reports the rounded value at start and whenever it changes.
class IntDriver : public TweenDriver {
public:
    IntDriver(std::function<int()> get, std::function<void(int)> set, int end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin() override {
        start_ = get_();
        last_ = start_;
        set_(start_);
    }
    float Distance() const override { return std::fabs(static_cast<float>(end_) - static_cast<float>(start_)); }
    void Apply(float p) override {
        double v = start_ + (static_cast<double>(end_) - start_) * p;
        int r = p >= 1 ? end_ : static_cast<int>(std::lround(v));
        if (r == last_) return;
        last_ = r;
        set_(r);
    }

private:
    std::function<int()> get_;
    std::function<void(int)> set_;
    int start_ = 0, end_ = 0, last_ = 0;
};

class CallDriver : public TweenDriver {
public:
    CallDriver(std::function<void()> f, bool everyLoop) : f_(std::move(f)), everyLoop_(everyLoop) {}
    bool UsesEase() const override { return false; }
    void LoopEnded() override {
        if (everyLoop_ && f_) f_();
    }
    void Completed() override {
        if (!everyLoop_ && f_) f_();
    }

private:
    std::function<void()> f_;
    bool everyLoop_;
};

class PathDriver : public TweenDriver {
public:
    PathDriver(Ref<Transform> target, std::vector<Vec2> points, PathOptions options)
        : target_(target), points_(std::move(points)), options_(std::move(options)) {}
    void Begin() override {
        std::vector<Vec2> pts;
        pts.reserve(points_.size() + 1);
        if (Transform* t = target_.Get()) pts.push_back(t->position().xy());
        pts.insert(pts.end(), points_.begin(), points_.end());
        path_ = TweenPath(pts);
    }
    float Distance() const override { return path_.length(); }
    void Apply(float p) override {
        if (path_.empty()) return;
        float d = p * path_.length();
        Vec2 pos = p >= 1 ? path_.samples().back() : path_.PointAtDistance(d);
        if (options_.setPosition) options_.setPosition(pos);
        else if (Transform* t = target_.Get()) t->SetPosition(pos);
        if (!options_.orient) return;
        Vec2 dir = path_.DirectionAtDistance(d);
        float angle = std::atan2(dir.y, dir.x) * kRad2Deg;
        if (options_.forward == PathForward::MinusX) angle += 180.0f;
        angle = Mathf::WrapAngle360(angle);
        if (options_.setRotation) options_.setRotation(angle);
        else if (Transform* t = target_.Get()) t->SetRotation(angle);
    }

private:
    Ref<Transform> target_;
    std::vector<Vec2> points_;
    PathOptions options_;
    TweenPath path_;
};

template <typename T, typename Driver = ValueDriver<T>>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, const char* what) {
    if (!get || !set) {
        Log::Warning(std::string(what) + ": a getter and a setter are needed; no tween made");
        return {};
    }
    return M().Create(std::make_unique<Driver>(std::move(get), std::move(set), end), duration);
}

Tween OnTransform(Transform* target, std::unique_ptr<TweenDriver> driver, float duration) {
    Tween t = M().Create(std::move(driver), duration);
    if (TweenRecord* r = M().Find(t)) M().SetTarget(*r, target);
    return t;
}

bool CheckTarget(const void* target, const char* what) {
    if (target) return true;
    Log::Warning(std::string(what) + ": no target; no tween made");
    return false;
}

detail::TweenCallback Wrap(std::function<void()> f) {
    if (!f) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(f));
}

}  // namespace

// --- the handle ---

bool Tween::IsActive() const {
    TweenRecord* r = M().Find(*this);
    return r && M().OwnerLets(*r);
}

bool Tween::IsPaused() const {
    TweenRecord* r = M().Find(*this);
    return r && r->paused;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = M().Find(*this))
        if (r->driver->UsesEase()) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenRecord* r = M().Find(*this)) r->delay = seconds > 0 ? seconds : 0;  // NaN too
    return *this;
}

Tween Tween::SetLoops(int loops) const {
    if (TweenRecord* r = M().Find(*this)) r->loops = loops < 0 ? -1 : (loops < 1 ? 1 : loops);
    return *this;
}

Tween Tween::SetUpdate(TweenUpdate mode) const {
    if (TweenRecord* r = M().Find(*this)) r->mode = mode;
    return *this;
}

Tween Tween::SetSpeedBased(bool on) const {
    if (TweenRecord* r = M().Find(*this))
        if (!r->started && r->driver->UsesEase()) r->speedBased = on;
    return *this;
}

Tween Tween::SetTarget(const Object* target) const {
    if (TweenRecord* r = M().Find(*this)) M().SetTarget(*r, target);
    return *this;
}

Tween Tween::SetOwner(const GameObject* owner) const {
    if (TweenRecord* r = M().Find(*this)) {
        r->ownerExplicit = true;
        M().SetOwner(*r, owner);
    }
    return *this;
}

Tween Tween::SetKeepWhileInactive(bool keep) const {
    if (TweenRecord* r = M().Find(*this)) r->keepWhileInactive = keep;
    return *this;
}

Tween Tween::OnStart(std::function<void()> f) const {
    if (TweenRecord* r = M().Find(*this)) r->onStart = Wrap(std::move(f));
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> f) const {
    if (TweenRecord* r = M().Find(*this)) r->onUpdate = Wrap(std::move(f));
    return *this;
}
Tween Tween::OnStepComplete(std::function<void()> f) const {
    if (TweenRecord* r = M().Find(*this)) r->onStepComplete = Wrap(std::move(f));
    return *this;
}
Tween Tween::OnComplete(std::function<void()> f) const {
    if (TweenRecord* r = M().Find(*this)) r->onComplete = Wrap(std::move(f));
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenRecord* r = M().Find(*this)) M().Kill(*r, complete);
}

void Tween::Pause() const {
    if (TweenRecord* r = M().Find(*this)) r->paused = true;
}

void Tween::Resume() const {
    if (TweenRecord* r = M().Find(*this)) r->paused = false;
}

// --- builders ---

namespace Tweens {

Tween DelayedCall(float delay, std::function<void()> callback, const GameObject* owner) {
    if (!callback) {
        Log::Warning("DelayedCall: empty callback; no tween made", owner);
        return {};
    }
    Tween t = M().Create(std::make_unique<CallDriver>(std::move(callback), false), delay);
    if (owner) t.SetOwner(owner);
    return t;
}

Tween Timer(float period, std::function<void()> callback, const GameObject* owner, int loops) {
    if (!callback) {
        Log::Warning("Timer: empty callback; no tween made", owner);
        return {};
    }
    Tween t = M().Create(std::make_unique<CallDriver>(std::move(callback), true), period);
    t.SetLoops(loops);
    if (owner) t.SetOwner(owner);
    return t;
}

Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, "ToFloat");
}

Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return MakeValue<int, IntDriver>(std::move(get), std::move(set), end, duration, "ToInt");
}

Tween ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return MakeValue<Vec2>(std::move(get), std::move(set), end, duration, "ToVec2");
}

Tween ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return MakeValue<Vec3>(std::move(get), std::move(set), end, duration, "ToVec3");
}

Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, "ToColor");
}

Tween Move(Transform* target, Vec3 end, float duration) {
    if (!CheckTarget(target, "Move")) return {};
    Ref<Transform> ref(target);
    return OnTransform(target,
                       std::make_unique<ValueDriver<Vec3>>(
                           [ref] { return ref ? ref->position() : Vec3{}; },
                           [ref](Vec3 v) {
                               if (ref) ref->SetPosition(v);
                           },
                           end),
                       duration);
}

Tween Move(Transform* target, Vec2 end, float duration) {
    if (!CheckTarget(target, "Move")) return {};
    Ref<Transform> ref(target);
    return OnTransform(target,
                       std::make_unique<ValueDriver<Vec2>>(
                           [ref] { return ref ? ref->position().xy() : Vec2{}; },
                           [ref](Vec2 v) {
                               if (ref) ref->SetPosition(v);
                           },
                           end),
                       duration);
}

Tween MoveLocalY(Transform* target, float endY, float duration) {
    if (!CheckTarget(target, "MoveLocalY")) return {};
    Ref<Transform> ref(target);
    return OnTransform(target,
                       std::make_unique<ValueDriver<float>>(
                           [ref] { return ref ? ref->localPosition().y : 0.0f; },
                           [ref](float y) {
                               if (!ref) return;
                               Vec3 p = ref->localPosition();
                               p.y = y;
                               ref->SetLocalPosition(p);
                           },
                           endY),
                       duration);
}

Tween RotateLocalZ(Transform* target, float endDegrees, float duration, bool shortestWay) {
    if (!CheckTarget(target, "RotateLocalZ")) return {};
    Ref<Transform> ref(target);
    return OnTransform(target,
                       std::make_unique<AngleDriver>(
                           [ref] { return ref ? ref->localRotation() : 0.0f; },
                           [ref](float z) {
                               if (ref) ref->SetLocalRotation(z);
                           },
                           endDegrees, shortestWay),
                       duration);
}

Tween ScaleLocal(Transform* target, Vec3 end, float duration) {
    if (!CheckTarget(target, "ScaleLocal")) return {};
    Ref<Transform> ref(target);
    return OnTransform(target,
                       std::make_unique<ValueDriver<Vec3>>(
                           [ref] { return ref ? ref->localScale() : Vec3{1, 1, 1}; },
                           [ref](Vec3 s) {
                               if (ref) ref->SetLocalScale(s);
                           },
                           end),
                       duration);
}

namespace {
Tween ScaleAxis(Transform* target, int axis, float end, float duration, const char* what) {
    if (!CheckTarget(target, what)) return {};
    Ref<Transform> ref(target);
    return OnTransform(target,
                       std::make_unique<ValueDriver<float>>(
                           [ref, axis] {
                               if (!ref) return 1.0f;
                               Vec3 s = ref->localScale();
                               return axis == 0 ? s.x : s.y;
                           },
                           [ref, axis](float v) {
                               if (!ref) return;
                               Vec3 s = ref->localScale();
                               (axis == 0 ? s.x : s.y) = v;
                               ref->SetLocalScale(s);
                           },
                           end),
                       duration);
}

Tween AnchorAxis(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, int axis, float end,
                 float duration, const char* what) {
    if (!CheckTarget(target, what)) return {};
    if (!get || !set) {
        Log::Warning(std::string(what) + ": a getter and a setter are needed; no tween made");
        return {};
    }
    auto getter = [get, axis] {
        Vec2 v = get();
        return axis == 0 ? v.x : v.y;
    };
    auto setter = [get, set, axis](float value) {
        Vec2 v = get();
        (axis == 0 ? v.x : v.y) = value;
        set(v);
    };
    Tween t = M().Create(std::make_unique<ValueDriver<float>>(getter, setter, end), duration);
    return t.SetTarget(target);
}
}  // namespace

Tween ScaleLocalX(Transform* target, float endX, float duration) {
    return ScaleAxis(target, 0, endX, duration, "ScaleLocalX");
}

Tween ScaleLocalY(Transform* target, float endY, float duration) {
    return ScaleAxis(target, 1, endY, duration, "ScaleLocalY");
}

Tween AnchorPosX(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, float endX,
                 float duration) {
    return AnchorAxis(target, std::move(get), std::move(set), 0, endX, duration, "AnchorPosX");
}

Tween AnchorPosY(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, float endY,
                 float duration) {
    return AnchorAxis(target, std::move(get), std::move(set), 1, endY, duration, "AnchorPosY");
}

Tween ColorTo(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration) {
    if (!CheckTarget(target, "ColorTo")) return {};
    return ToColor(std::move(get), std::move(set), end, duration).SetTarget(target);
}

Tween Path(Transform* target, std::vector<Vec2> points, float duration, PathOptions options) {
    if (!CheckTarget(target, "Path")) return {};
    if (points.empty()) {
        Log::Warning("Path: no points; no tween made", target->gameObject());
        return {};
    }
    return OnTransform(target, std::make_unique<PathDriver>(Ref<Transform>(target), std::move(points), std::move(options)),
                       duration);
}

int KillAll(const Object* target, bool complete) { return M().KillAll(target, complete); }

size_t Count() { return M().Count(); }

void SetCapacity(int tweens, int sequences) {
    (void)sequences;  // there are no sequences; chaining uses completion callbacks
    if (tweens > 0) M().Reserve(static_cast<size_t>(tweens));
}

void Clear() { M().Clear(); }

}  // namespace Tweens

}  // namespace engine
