/*
 * Draws two white square particle images in code, with the shape held in alpha alone. Each is
 * drawn on first request and kept in a static slot, so later calls share one texture until Release
 * empties the slots.
 */
#include "engine/render/ParticleTextures.h"
#include <cmath>
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
namespace ParticleTextures {
namespace {

constexpr int kSize = 64;

std::shared_ptr<Texture>& SoftSlot() {
    static std::shared_ptr<Texture> t;
    return t;
}
std::shared_ptr<Texture>& FlatSlot() {
    static std::shared_ptr<Texture> t;
    return t;
}

// alphaAt(r) with r = distance from the centre over the radius (0 centre, 1 edge).
template <typename F>
std::shared_ptr<Texture> Draw(const char* name, F alphaAt) {
    auto tex = Texture::Create(kSize, kSize);
    tex->SetName(name);
    tex->SetFilterMode(FilterMode::Bilinear);
    Rgba8* px = tex->MutableData();
    const float half = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at texel centres, so the image is symmetric: x = 0 gives -31.5 / 32 and x =
            // 63 gives +31.5 / 32.
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = Mathf::Clamp01(alphaAt(r));
            px[y * kSize + x] = Rgba8{255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))};
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace

const std::shared_ptr<Texture>& Soft() {
    auto& t = SoftSlot();
    if (!t) {
        t = Draw("ParticleSoft", [](float r) {
            if (r >= 1.0f) return 0.0f;
            // A smooth bell: full in the middle, no visible edge.
            float u = 1.0f - r * r;
            return u * u * (0.6f + 0.4f * u);
        });
    }
    return t;
}

const std::shared_ptr<Texture>& Flat() {
    auto& t = FlatSlot();
    if (!t) {
        const float rim = 1.5f / (kSize * 0.5f);
        // Alpha is 0.5 at r = 0.94 and falls from 1 to 0 between about 0.917 and 0.963; Draw
        // clamps the rest.
        t = Draw("ParticleFlat", [rim](float r) { return (0.94f - r) / rim + 0.5f; });
    }
    return t;
}

// A shared_ptr copied earlier keeps its texture alive, but a reference returned earlier names the
// slot and now reads null.
void Release() {
    SoftSlot().reset();
    FlatSlot().reset();
}

}  // namespace ParticleTextures
}  // namespace engine
