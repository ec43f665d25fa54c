/*
 * Builds a small scene whose pixels can be worked out by hand, then reads it back for checking.
 * MakeView points an orthographic camera at a render texture, and AddSprite places sprites made by
 * SolidSprite or SplitSprite in front of it. After the test has run a frame, View::Read copies the
 * target into a new texture, whose pixels go to EXPECT_RGBA_NEAR. The helpers create engine
 * objects, so the callers set up a test::Harness first.
 */
#pragma once
// Small helpers shared by the rendering tests: a camera drawing into a render texture of known
// size, solid and two-colour sprites, and tolerant colour checks.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/Harness.h"

namespace rtest {

using namespace engine;

inline Rgba8 Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c.ToRgba8();
}

// The channels are widened to int before subtracting, so a difference may be negative; tol itself
// still passes, as 249 against 255 does with 6.
inline bool Near(Rgba8 a, Rgba8 b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

inline std::string Str(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A failing check evaluates actual again for the message, so an argument that runs a frame runs
// another one then.
#define EXPECT_RGBA_NEAR(actual, expected, tol) \
    EXPECT_TRUE(rtest::Near((actual), (expected), (tol))) << "got " << rtest::Str(actual) << " want " << rtest::Str(expected)

// A camera at the origin that draws into a w x h render texture at pixelsPerUnit on screen.
struct View {
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target;
    // The 1 x 1 start size does not matter, because ReadPixels resizes the texture to the target.
    std::shared_ptr<Texture> Read() const {
        auto t = Texture::Create(1, 1);
        EXPECT_TRUE(target->ReadPixels(*t));
        return t;
    }
};

inline View MakeView(int w = 200, int h = 200, float pixelsPerUnit = 100, Color background = Color::Black()) {
    View v;
    v.object = CreateObject("Test Camera");
    v.object->transform()->SetPosition(Vec3{0, 0, -10});
    v.camera = v.object->AddComponent<Camera>();
    v.target = RenderTexture::Create(w, h);
    v.camera->SetTargetTexture(v.target);
    // The orthographic size is half the view height in units: 200 / (2 * 100) = 1, so 2 units fill
    // 200 pixels and the world origin lands on pixel (100, 100).
    v.camera->SetOrthographicSize(float(h) / (2.0f * pixelsPerUnit));
    v.camera->SetBackgroundColor(background);
    return v;
}

inline std::shared_ptr<Sprite> SolidSprite(int w, int h, Rgba8 c, float ppu = 100) {
    auto t = Texture::Create(w, h);
    t->Fill(c);
    return SpriteFromTexture(t, {}, {0.5f, 0.5f}, ppu);
}

// Left half one colour, right half another.
inline std::shared_ptr<Sprite> SplitSprite(int w, int h, Rgba8 left, Rgba8 right, float ppu = 100) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, x < w / 2 ? left : right);
    return SpriteFromTexture(t, {}, {0.5f, 0.5f}, ppu);
}

inline SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 at = {},
                                 GameObject* parent = nullptr) {
    GameObject* g = CreateObject(name, parent);
    g->transform()->SetPosition(at);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    return sr;
}

}  // namespace rtest
