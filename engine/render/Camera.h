#pragma once
// Orthographic cameras. A camera looks along +z from its transform (z -10 by convention; the
// z is kept and ignored by the conversions), shows 2 x orthographicSize world units vertically
// and draws the renderers whose object layer is in its culling mask.
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace engine {

class RenderTexture;

TW_ENUM(CameraClearFlags, SolidColor, Nothing)

class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    const char* TypeName() const override { return "Camera"; }
    // Template fields: orthographicSize, backgroundColor, clearFlags, cullingMask, depth,
    // targetTexture (a ".rendertexture.json" resource).
    static void DescribeFields(FieldBuilder<Camera>& f);

    float orthographicSize() const { return size_; }
    // Values that are not finite or not above zero are ignored.
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    // Draw order among cameras: lower depth draws first.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { target_ = std::move(rt); }

    // Size of what the camera draws into: its render texture, or the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen pixels (origin bottom-left) to the world point on the z = 0 plane.
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 ScreenToWorld(Vec2 screen) const { return ScreenToWorld(Vec3{screen, 0}); }
    // World point to screen pixels; z is the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    // 0-1 over the camera's view, origin bottom-left; z as WorldToScreen.
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 ScreenToViewport(Vec3 screen) const;
    Vec3 ViewportToScreen(Vec3 viewport) const;
    // World units -> target pixels (origin bottom-left).
    Affine2 WorldToPixelMatrix() const;
    // The world rectangle in view (exact without rotation).
    Bounds ViewBounds() const;

    // The live camera tagged "MainCamera" with the lowest depth, else null.
    static Camera* main();
    // Every camera (enabled or not), in creation order.
    static const std::vector<Camera*>& All();

private:
    float size_ = 5.0f;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0;
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
