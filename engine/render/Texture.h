#pragma once
// CPU-side RGBA8 images. The game reads and paints pixels here; the drawing backend gets a
// copy of the pixels when the texture is created and again after Apply (at most once a frame).
// Pixel (0, 0) is the lower-left corner; y grows upwards like the screen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// Data a drawing backend keeps for a texture (its GPU copy). Owned by the texture.
class TextureBackendData {
public:
    virtual ~TextureBackendData() = default;
};

class Texture {
public:
    // Largest picture LoadImage accepts: each side, and the whole area.
    static constexpr int kMaxImageSide = 16384;
    static constexpr int64_t kMaxImagePixels = int64_t(1) << 26;

    // Sizes below 1 become 1. The pixels start transparent black.
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    static std::shared_ptr<Texture> Create(int width, int height);
    // A new texture with a copy of this one's pixels, name and filter.
    std::shared_ptr<Texture> Clone() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f) { filter_ = f; }

    // Reads outside the texture clamp to the nearest edge pixel.
    Rgba8 GetPixel(int x, int y) const;
    Color GetPixelColor(int x, int y) const { return Color::FromRgba8(GetPixel(x, y)); }
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, Rgba8 c);
    void SetPixel(int x, int y, Color c) { SetPixel(x, y, c.ToRgba8()); }
    // Whole image, row by row from the bottom.
    const std::vector<Rgba8>& GetPixels() const { return pixels_; }
    // A block, row by row from the bottom; reads outside clamp to the edge.
    std::vector<Rgba8> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // Whole image; false (and nothing changes) when the count is not width x height.
    bool SetPixels(const std::vector<Rgba8>& pixels);
    // A block, row by row from the bottom; the parts outside the texture are skipped.
    // False when pixels holds fewer than blockWidth x blockHeight values.
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Rgba8>& pixels);
    void Fill(Rgba8 c);
    // Direct access for bulk painting; call MarkChanged (or any setter) afterwards.
    Rgba8* MutableData() { ++version_; return pixels_.data(); }
    const Rgba8* Data() const { return pixels_.data(); }
    void MarkChanged() { ++version_; }

    // Makes the latest pixels visible. However often it is called, the backend uploads at most
    // once per frame (on the next draw that uses the texture).
    void Apply() { applyPending_ = true; }

    // Decodes PNG or JPEG bytes (SDL_image: libpng, libjpeg), resizing the texture to the image.
    // Other formats and pictures above kMaxImageSide or kMaxImagePixels are refused. On failure the
    // texture is unchanged and the call returns false with a log line. The texture is applied.
    bool LoadImage(const uint8_t* bytes, size_t size) { return LoadImage(bytes, size, ""); }
    // The same, naming the source (a file) in the log line.
    bool LoadImage(const uint8_t* bytes, size_t size, const std::string& sourceName);
    bool LoadImage(const std::vector<uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }
    // PNG bytes (SDL_image) that decode back to exactly these pixels; empty on failure.
    std::vector<uint8_t> EncodePNG() const;

    // Changes the size; the contents are undefined afterwards (cleared here). Sizes >= 1.
    void Reinitialize(int width, int height);

    // --- engine side ---
    // Creation order, unique per texture for the run.
    uint64_t id() const { return id_; }
    // Bumps on every pixel write.
    uint64_t version() const { return version_; }
    bool applyPending() const { return applyPending_; }
    void ClearApplyPending() { applyPending_ = false; }
    // How many times a backend copied the pixels (tests check the once-per-frame rule).
    uint64_t uploadCount() const { return uploads_; }
    void CountUpload() { ++uploads_; }
    TextureBackendData* backendData() const { return backend_.get(); }
    const void* backendOwner() const { return backendOwner_; }
    void SetBackendData(const void* owner, std::unique_ptr<TextureBackendData> data) {
        backend_ = std::move(data);
        backendOwner_ = owner;
    }

private:
    int width_ = 1, height_ = 1;
    std::vector<Rgba8> pixels_;
    std::string name_;
    FilterMode filter_ = FilterMode::Point;
    uint64_t id_ = 0;
    uint64_t version_ = 0;
    uint64_t uploads_ = 0;
    bool applyPending_ = false;
    std::unique_ptr<TextureBackendData> backend_;
    const void* backendOwner_ = nullptr;
};

// Nearest-neighbour resample on the CPU; sizes below 1 become 1. The texture is applied.
void ResizeTexture(Texture& texture, int width, int height);

}  // namespace engine
