#include "engine/render/Texture.h"
#include <stb_image.h>
#include <stb_image_write.h>
#include <algorithm>
#include <cstring>
#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
constexpr int kMaxImageSide = 16384;
constexpr Rgba8 kTransparent{0, 0, 0, 0};
}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(size_t(width_) * size_t(height_), kTransparent), id_(NextTextureId()) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height) { return std::make_shared<Texture>(width, height); }

std::shared_ptr<Texture> Texture::Clone() const {
    auto t = Create(width_, height_);
    t->pixels_ = pixels_;
    t->name_ = name_;
    t->filter_ = filter_;
    return t;
}

Rgba8 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
    ++version_;
}

std::vector<Rgba8> Texture::GetPixels(int x, int y, int bw, int bh) const {
    std::vector<Rgba8> out;
    if (bw <= 0 || bh <= 0) return out;
    out.reserve(size_t(bw) * bh);
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

bool Texture::SetPixels(const std::vector<Rgba8>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Warning("Texture::SetPixels: " + std::to_string(pixels.size()) + " pixels given for a " +
                     std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    pixels_ = pixels;
    ++version_;
    return true;
}

bool Texture::SetPixels(int x, int y, int bw, int bh, const std::vector<Rgba8>& pixels) {
    if (bw <= 0 || bh <= 0) return true;
    if (pixels.size() < size_t(bw) * size_t(bh)) {
        Log::Warning("Texture::SetPixels: block needs " + std::to_string(bw * bh) + " pixels, got " +
                     std::to_string(pixels.size()));
        return false;
    }
    for (int j = 0; j < bh; ++j) {
        int ty = y + j;
        if (ty < 0 || ty >= height_) continue;
        for (int i = 0; i < bw; ++i) {
            int tx = x + i;
            if (tx < 0 || tx >= width_) continue;
            pixels_[size_t(ty) * width_ + tx] = pixels[size_t(j) * bw + i];
        }
    }
    ++version_;
    return true;
}

void Texture::Fill(Rgba8 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    ++version_;
}

void Texture::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(size_t(width_) * height_, kTransparent);
    ++version_;
    applyPending_ = true;
}

bool Texture::LoadImage(const uint8_t* bytes, size_t size, const std::string& sourceName) {
    const std::string who = sourceName.empty() ? std::string("Texture::LoadImage") : sourceName;
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
        Log::Warning(who + ": no image data");
        return false;
    }
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &comp) || w <= 0 || h <= 0 ||
        w > kMaxImageSide || h > kMaxImageSide) {
        const char* why = stbi_failure_reason();
        Log::Warning(who + ": not a readable PNG or JPEG image" +
                     (why ? std::string(" (") + why + ")" : std::string()));
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &comp, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Warning(who + ": decoding failed" +
                     (why ? std::string(" (") + why + ")" : std::string()));
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.resize(size_t(w) * h);
    // stb gives rows from the top; ours run from the bottom.
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[size_t(h - 1 - row) * w], data + size_t(row) * w * 4, size_t(w) * 4);
    stbi_image_free(data);
    ++version_;
    applyPending_ = true;
    return true;
}

std::vector<uint8_t> Texture::EncodePNG() const {
    std::vector<uint8_t> top(size_t(width_) * height_ * 4);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&top[size_t(row) * width_ * 4], &pixels_[size_t(height_ - 1 - row) * width_], size_t(width_) * 4);
    std::vector<uint8_t> out;
    auto sink = [](void* ctx, void* data, int n) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        auto* p = static_cast<uint8_t*>(data);
        v->insert(v->end(), p, p + n);
    };
    if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, top.data(), width_ * 4)) {
        Log::Error("Texture::EncodePNG: encoding failed");
        out.clear();
    }
    return out;
}

void ResizeTexture(Texture& texture, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    const int sw = texture.width(), sh = texture.height();
    std::vector<Rgba8> src = texture.GetPixels();
    std::vector<Rgba8> dst(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        int sy = std::min(sh - 1, static_cast<int>(((2 * int64_t(y) + 1) * sh) / (2 * int64_t(height))));
        for (int x = 0; x < width; ++x) {
            int sx = std::min(sw - 1, static_cast<int>(((2 * int64_t(x) + 1) * sw) / (2 * int64_t(width))));
            dst[size_t(y) * width + x] = src[size_t(sy) * sw + sx];
        }
    }
    texture.Reinitialize(width, height);
    texture.SetPixels(dst);
    texture.Apply();
}

}  // namespace engine
