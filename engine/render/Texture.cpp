/*
 * Keeps an image as one vector of RGBA pixels, bottom row first, and moves pixels in and out of
 * it: single pixels, blocks, PNG and JPEG decoding, PNG encoding and resizing. Pixel changes raise
 * version_, while applyPending_ is a separate request that Reinitialize and a successful LoadImage
 * set themselves and that other writers leave to Apply. Image bytes pass a signature check, a
 * header size check and the size limits before SDL_image decodes them. SDL surfaces start at the
 * top row, so rows are flipped on the way in and on the way out.
 */
#include "engine/render/Texture.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include "engine/core/Log.h"

namespace engine {
namespace {
// The first id handed out is 1, so 0 never names a texture.
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
constexpr Rgba8 kTransparent{0, 0, 0, 0};
}  // namespace

// Members are initialised in the order the class declares them, so width_ and height_ must stay
// declared before pixels_, whose size is computed from their clamped values.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(size_t(width_) * size_t(height_), kTransparent), id_(NextTextureId()) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height) { return std::make_shared<Texture>(width, height); }

// The copy goes through Create and so gets its own id. Version, upload count, pending flag and
// backend data are not carried over; the copy starts with fresh ones.
std::shared_ptr<Texture> Texture::Clone() const {
    auto t = Create(width_, height_);
    t->pixels_ = pixels_;
    t->name_ = name_;
    t->filter_ = filter_;
    return t;
}

Rgba8 Texture::GetPixel(int x, int y) const {
    // Both sides are at least 1 after construction, Reinitialize and LoadImage, so the upper limit
    // of the clamp is never negative.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
    ++version_;
}

// Reads through GetPixel, so a block hanging over an edge repeats the edge: on a texture 4 wide, x
// = 3 and bw = 3 read column 3 three times.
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

// An empty block counts as success and leaves version_ alone. The count is checked before the
// first write, so a refused block changes nothing.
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
            // The source index uses the full block width, because skipped columns still take up
            // room in pixels: with x = -2 the first value used in each row is at i = 2.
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
    // assign overwrites every element, so nothing of the old picture is left even when the size
    // stays the same.
    pixels_.assign(size_t(width_) * height_, kTransparent);
    ++version_;
    applyPending_ = true;
}

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

enum class ImageKind { Unknown, Png, Jpeg };

// The format is judged by the leading bytes alone, not by a file name, and each length test comes
// before the bytes are read.
ImageKind KindOf(const uint8_t* bytes, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 8 && std::memcmp(bytes, kPng, 8) == 0) return ImageKind::Png;
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

// Reads the picture size from the header, before any decoder sees the data, so that a header
// claiming an enormous picture is refused without allocating for it. False when the header
// is not there or is cut short.
bool HeaderSize(ImageKind kind, const uint8_t* b, size_t size, uint32_t& w, uint32_t& h) {
    if (kind == ImageKind::Png) {
        // Signature, then the IHDR chunk: length, "IHDR", width, height.
        if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
        // The 24 bytes tested above are the 8 of the signature, 4 of length, 4 of chunk type and 4
        // each for width and height, which puts the width at offset 16.
        w = BigEndian32(b + 16);
        h = BigEndian32(b + 20);
        return true;
    }
    // JPEG: walk the marker segments up to the first frame header (SOFn).
    size_t i = 2;
    // i stands where a marker should begin, at first just past the two-byte start marker. Each
    // pass moves it forward, so the walk ends even on damaged data.
    while (i < size) {
        if (b[i] != 0xFF) return false;
        while (i < size && b[i] == 0xFF) ++i;  // fill bytes
        if (i >= size) return false;
        const uint8_t marker = b[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;  // no frame before the data
        if (i + 2 > size) return false;
        // The length includes its own two bytes, so a value below 2 cannot be valid. With i = 4
        // and a length of 16, the step below lands on the next marker at 20.
        const size_t len = size_t(b[i]) << 8 | b[i + 1];
        if (len < 2) return false;
        // C4, C8 and CC lie in the same range but are not frame headers: they mark Huffman tables,
        // a reserved extension and arithmetic coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // length, precision, height, width
            if (len < 7 || i + 7 > size) return false;
            // JPEG stores the height before the width, each as two bytes with the high one first:
            // 0x02 0x58 is 600.
            h = uint32_t(b[i + 3]) << 8 | b[i + 4];
            w = uint32_t(b[i + 5]) << 8 | b[i + 6];
            return true;
        }
        i += len;
    }
    return false;
}

// The message is copied before SDL's error is cleared, since the pointer refers to SDL's own
// buffer. Clearing keeps an old message from turning up in a later, unrelated log line.
std::string ImageError(const char* fallback) {
    const char* why = IMG_GetError();
    std::string text = why && *why ? why : fallback;
    SDL_ClearError();
    return text;
}

// An SDL stream that appends everything written to it to a byte vector.
struct VectorSink {
    std::vector<uint8_t>* out;
    size_t pos;
};

// The stream keeps a pointer to out, so out must outlive it. Closing the stream frees both the
// VectorSink and the SDL_RWops.
SDL_RWops* OpenVectorSink(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new VectorSink{&out, out.size()};
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<VectorSink*>(c->hidden.unknown.data1)->out->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<VectorSink*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->pos) : Sint64(s->out->size());
        Sint64 to = base + offset;
        if (to < 0) return SDL_SetError("seek before the start of the buffer");
        // A position past the end is accepted; the next write then grows the vector and the gap is
        // filled with zero bytes.
        s->pos = static_cast<size_t>(to);
        return to;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t num) -> size_t {
        auto* s = static_cast<VectorSink*>(c->hidden.unknown.data1);
        if (size == 0 || num == 0) return 0;
        // Dividing first detects a product that would not fit in size_t, before size * num could
        // wrap to a small number.
        if (num > std::numeric_limits<size_t>::max() / size) return 0;
        const size_t n = size * num;
        // SDL calls this from C code, which an exception must not cross, so running out of memory
        // is reported as zero items written plus an SDL error.
        try {
            // Grows only when the write passes the end: 8 bytes at position 40 of a 100-byte
            // vector overwrite in place and the size stays 100.
            if (s->out->size() < s->pos + n) s->out->resize(s->pos + n);
        } catch (const std::exception&) {
            SDL_OutOfMemory();
            return 0;
        }
        std::memcpy(s->out->data() + s->pos, data, n);
        s->pos += n;
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int {
        delete static_cast<VectorSink*>(c->hidden.unknown.data1);
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool Texture::LoadImage(const uint8_t* bytes, size_t size, const std::string& sourceName) {
    const std::string who = sourceName.empty() ? std::string("Texture::LoadImage") : sourceName;
    // SDL_RWFromConstMem takes its size as an int, hence the upper limit.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
        Log::Warning(who + ": no image data");
        return false;
    }
    // Only PNG and JPEG reach a decoder: pictures come from players' folders, and the other
    // formats SDL_image knows are not needed.
    const ImageKind kind = KindOf(bytes, size);
    if (kind == ImageKind::Unknown) {
        Log::Warning(who + ": not a readable PNG or JPEG image (unknown format)");
        return false;
    }
    const char* kindName = kind == ImageKind::Png ? "PNG" : "JPEG";
    uint32_t hw = 0, hh = 0;
    if (!HeaderSize(kind, bytes, size, hw, hh)) {
        Log::Warning(who + ": not a readable " + kindName + " image (the header is damaged or cut short)");
        return false;
    }
    // The area limit matters apart from the side limit: 16384x4096 is exactly 1 << 26 pixels and
    // passes, while 16384x16384 has allowed sides but four times that area. The product is taken
    // in 64 bits so that it cannot overflow.
    if (hw == 0 || hh == 0 || hw > uint32_t(kMaxImageSide) || hh > uint32_t(kMaxImageSide) ||
        int64_t(hw) * int64_t(hh) > kMaxImagePixels) {
        Log::Warning(who + ": " + kindName + " image of " + std::to_string(hw) + "x" + std::to_string(hh) +
                     " pixels refused (at most " + std::to_string(kMaxImageSide) + " a side and " +
                     std::to_string(kMaxImagePixels) + " pixels)");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) {
        Log::Warning(who + ": decoding failed (" + ImageError("no memory stream") + ")");
        return false;
    }
    // The argument 1 hands rw over to SDL_image, which closes it on success and on failure, so no
    // path below may close it again.
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, kind == ImageKind::Png ? "PNG" : "JPG");
    if (!decoded) {
        Log::Warning(who + ": decoding the " + kindName + " image failed (" + ImageError("unknown error") + ")");
        return false;
    }
    // The limits are applied again to the real surface, because the first check saw only what the
    // header claimed.
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxImageSide || decoded->h > kMaxImageSide ||
        int64_t(decoded->w) * decoded->h > kMaxImagePixels) {
        Log::Warning(who + ": decoded image of " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) +
                     " pixels refused");
        SDL_FreeSurface(decoded);
        return false;
    }
    // Whatever the decoder gives (paletted, grey, RGB, BGR, a colour key), bring it to bytes in
    // R, G, B, A order, which is the layout of Rgba8.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Warning(who + ": converting the decoded image failed (" + ImageError("unknown error") + ")");
        return false;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<Rgba8> pixels(size_t(w) * size_t(h));
    const bool locked = SDL_MUSTLOCK(rgba);
    if (locked && SDL_LockSurface(rgba) != 0) {
        Log::Warning(who + ": reading the decoded image failed (" + ImageError("cannot lock it") + ")");
        SDL_FreeSurface(rgba);
        return false;
    }
    static_assert(sizeof(Rgba8) == 4, "Rgba8 is four bytes in R, G, B, A order");
    // Decoded rows run from the top; ours run from the bottom.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels[size_t(h - 1 - row) * size_t(w)], src + size_t(row) * size_t(rgba->pitch), size_t(w) * 4);
    if (locked) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // The members change only here, after the last step that can fail, which is what leaves the
    // texture untouched on every earlier return.
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    ++version_;
    applyPending_ = true;
    return true;
}

std::vector<uint8_t> Texture::EncodePNG() const {
    std::vector<uint8_t> top(size_t(width_) * height_ * 4);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&top[size_t(row) * width_ * 4], &pixels_[size_t(height_ - 1 - row) * width_], size_t(width_) * 4);
    std::vector<uint8_t> out;
    // The surface refers to the memory of top without copying it, so top has to stay alive and
    // unresized until SDL_FreeSurface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(top.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Texture::EncodePNG: encoding failed (" + ImageError("cannot wrap the pixels") + ")");
        return out;
    }
    SDL_RWops* sink = OpenVectorSink(out);
    // The argument 1 makes SDL_image close the sink, so it is not closed here. On failure out may
    // already hold part of a file, which is why it is cleared.
    if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0) {
        Log::Error("Texture::EncodePNG: encoding failed (" + ImageError("unknown error") + ")");
        out.clear();
    }
    SDL_FreeSurface(surface);
    return out;
}

void ResizeTexture(Texture& texture, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    const int sw = texture.width(), sh = texture.height();
    // This has to be a copy and not a reference, since Reinitialize clears the texture's own
    // pixels before the result is stored.
    std::vector<Rgba8> src = texture.GetPixels();
    std::vector<Rgba8> dst(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        // Samples at the centre of each target pixel in whole numbers, with 64-bit products. Going
        // from 4 rows to 2, y = 0 gives 4 / 4 = 1 and y = 1 gives 12 / 4 = 3.
        int sy = std::min(sh - 1, static_cast<int>(((2 * int64_t(y) + 1) * sh) / (2 * int64_t(height))));
        for (int x = 0; x < width; ++x) {
            int sx = std::min(sw - 1, static_cast<int>(((2 * int64_t(x) + 1) * sw) / (2 * int64_t(width))));
            dst[size_t(y) * width + x] = src[size_t(sy) * sw + sx];
        }
    }
    // The new size must be set first, because SetPixels refuses a vector whose count does not
    // match the texture.
    texture.Reinitialize(width, height);
    texture.SetPixels(dst);
    texture.Apply();
}

}  // namespace engine
