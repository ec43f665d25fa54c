/*
 * Converts between world units, target pixels and 0-1 viewport coordinates for orthographic
 * cameras, and keeps one shared list of the live ones. WorldToPixelMatrix holds all of the view
 * math: the screen conversions apply it or its inverse, and the viewport ones add a scale by the
 * pixel size. The constructor and destructor keep the list current, so All and main only read it.
 */
#include "engine/render/Camera.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    static auto* all = new std::vector<Camera*>;  // never destroyed: outlives every camera
    return *all;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

void Camera::DescribeFields(FieldBuilder<Camera>& f) {
    f.TypeName("Camera");
    f.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    f.Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
    f.Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags);
    f.Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
    f.Property("depth", &Camera::depth, &Camera::SetDepth);
    f.Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture);
}
TW_REGISTER_COMPONENT(Camera)

Camera::~Camera() {
    auto& r = Registry();
    // Erasing this way closes the gap without reordering the rest, so the list stays in creation
    // order.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled() || !c->gameObject() || !c->gameObject()->CompareTag("MainCamera")) continue;
        // The strict comparison lets the camera created first win a tie in depth.
        if (!best || c->depth() < best->depth()) best = c;
    }
    return best;
}

void Camera::SetOrthographicSize(float size) {
    // WorldToPixelMatrix divides by size_, so it has to stay finite and above zero.
    if (std::isfinite(size) && size > 0) size_ = size;
}

int Camera::pixelWidth() const { return target_ ? target_->width() : Screen::width(); }
int Camera::pixelHeight() const { return target_ ? target_->height() : Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(std::max(1, pixelHeight())); }

Affine2 Camera::WorldToPixelMatrix() const {
    const float w = float(pixelWidth()), h = float(pixelHeight());
    // Pixels per world unit: a target 1080 pixels high with size 5 shows 10 units, so k is 108.
    const float k = h / (2.0f * size_);
    Vec2 p{0, 0};
    float rot = 0;
    if (Transform* t = transform()) {
        p = t->position().xy();
        rot = t->WorldRotationRaw() * kDeg2Rad;
    }
    const float cs = std::cos(rot), sn = std::sin(rot);
    Affine2 m;
    // This is the inverse of the camera's own rotation: when the camera turns counterclockwise,
    // the picture turns clockwise.
    m.a = k * cs;
    m.c = k * sn;
    m.b = -k * sn;
    m.d = k * cs;
    // The offsets put the camera's position at the centre of the target, (960, 540) on 1920 x
    // 1080.
    m.tx = w * 0.5f - (m.a * p.x + m.c * p.y);
    m.ty = h * 0.5f - (m.b * p.x + m.d * p.y);
    return m;
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    Vec2 s = WorldToPixelMatrix().Apply(world.xy());
    float camZ = transform() ? transform()->position().z : -10.0f;
    return {s.x, s.y, world.z - camZ};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    Affine2 inv;
    if (!WorldToPixelMatrix().Inverse(inv)) return {0, 0, 0};
    Vec2 w = inv.Apply(screen.xy());
    return {w.x, w.y, 0};
}

Vec3 Camera::ScreenToViewport(Vec3 s) const {
    return {s.x / float(std::max(1, pixelWidth())), s.y / float(std::max(1, pixelHeight())), s.z};
}

Vec3 Camera::ViewportToScreen(Vec3 v) const { return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z}; }

Vec3 Camera::WorldToViewport(Vec3 world) const { return ScreenToViewport(WorldToScreen(world)); }

Vec3 Camera::ViewportToWorld(Vec3 viewport) const { return ScreenToWorld(ViewportToScreen(viewport)); }

Bounds Camera::ViewBounds() const {
    Vec2 c[4] = {ScreenToWorld(Vec2{0, 0}).xy(), ScreenToWorld(Vec2{float(pixelWidth()), 0}).xy(),
                 ScreenToWorld(Vec2{0, float(pixelHeight())}).xy(),
                 ScreenToWorld(Vec2{float(pixelWidth()), float(pixelHeight())}).xy()};
    // Starts from a corner, not from empty bounds, so the world origin is not pulled in. For a
    // rotated camera the result is the larger upright box around the tilted view.
    Bounds b{c[0], c[0]};
    for (auto& p : c) b.Encapsulate(p);
    return b;
}

}  // namespace engine
