#pragma once
// An off-screen RGBA8 image a camera can draw into (no depth buffer).
#include <memory>
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
public:
    // Sizes below 1 become 1. The contents start transparent.
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Fills the whole image with one colour.
    bool Clear(Color color = Color::Clear());
    // Draws the texture into this image at its lower-left corner, scaled by scale (1 = one
    // texel per pixel), blending over what is there. False without a drawing backend.
    bool DrawTexture(const Texture& texture, float scale = 1.0f, Vec2 offsetPixels = {});
    // Copies the pixels into dst, resizing it to this image; dst is applied. False (dst
    // unchanged) without a drawing backend or after Release.
    bool ReadPixels(Texture& dst) const;
    // Frees the backend's copy; the object stays usable and is recreated on the next use.
    void Release();
    bool released() const { return released_; }

    // --- engine side ---
    uint64_t id() const { return id_; }
    TextureBackendData* backendData() const { return backend_.get(); }
    const void* backendOwner() const { return backendOwner_; }
    void SetBackendData(const void* owner, std::unique_ptr<TextureBackendData> data) {
        backend_ = std::move(data);
        backendOwner_ = owner;
        released_ = false;
    }
    void MarkReleased() { released_ = true; }

private:
    int width_, height_;
    uint64_t id_;
    bool released_ = false;
    std::unique_ptr<TextureBackendData> backend_;
    const void* backendOwner_ = nullptr;
};

}  // namespace engine
