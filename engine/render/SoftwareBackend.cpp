// The software backend: draws into an SDL surface with the engine's own rasteriser. Used
// headless and by the tests for screenshots.
#include <SDL.h>
#include <algorithm>
#include <cstring>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The backend's copy of a texture (what a GPU would hold).
struct SoftTexture final : TextureBackendData {
    std::vector<Rgba8> pixels;
    int width = 0, height = 0;
};

struct SoftTarget final : TextureBackendData {
    std::vector<Rgba8> pixels;  // rows from the top
    int width = 0, height = 0;
};

// Drawing goes through target_: SetTarget points it at the screen surface or at a render texture's
// SoftTarget, and Clear and DrawTriangles write through it. ReadPixels takes its pixels straight
// from the storage, whichever target is selected.
class SoftwareBackend final : public RenderBackend {
public:
    ~SoftwareBackend() override { Shutdown(); }
    const char* Name() const override { return "software"; }

    bool Init(const EngineConfig&, int w, int h) override {
        return CreateScreen(w, h);
    }
    void Shutdown() override {
        if (screen_) SDL_FreeSurface(screen_);
        // Nulling the pointer lets the destructor run after an explicit Shutdown without freeing
        // the surface twice.
        screen_ = nullptr;
    }
    void ResizeScreen(int w, int h) override {
        // An unchanged size keeps the surface, its picture and the selected target; CreateScreen
        // would lose all three.
        if (screen_ && w == screen_->w && h == screen_->h) return;
        CreateScreen(w, h);
    }
    int screenWidth() const override { return screen_ ? screen_->w : 0; }
    int screenHeight() const override { return screen_ ? screen_->h : 0; }

    void SetTarget(RenderTexture* rt) override {
        // Reset first, so that with no screen the null pixels make Clear and DrawTriangles return
        // early.
        target_ = {};
        if (!rt) {
            if (!screen_) return;
            target_.pixels = static_cast<Rgba8*>(screen_->pixels);
            target_.width = screen_->w;
            target_.height = screen_->h;
            return;
        }
        SoftTarget* t = TargetData(*rt);
        // Borrowed pointer into the SoftTarget's vector, which is sized once in TargetData; the
        // render texture's backend data has to outlive its use as the target.
        target_.pixels = t->pixels.data();
        target_.width = t->width;
        target_.height = t->height;
    }

    void Clear(Color c) override {
        if (target_.pixels) SoftwareRasterizer::Clear(target_, c.ToRgba8());
    }

    void DrawTriangles(const Texture* texture, const Vertex* v, size_t n, const int* idx, size_t ni, BlendMode blend,
                       const Rect* clip) override {
        if (!target_.pixels || !v) return;
        RasterTexture rt;
        const RasterTexture* rtp = nullptr;
        if (texture) {
            SoftTexture* st = Upload(*texture);
            rt = {st->pixels.data(), st->width, st->height};
            rtp = &rt;
        }
        RasterClip rc = SoftwareRasterizer::ClipFor(target_, clip);
        if (idx && ni) {
            // Leftover indices that do not make a full triangle are ignored: with ni = 7, i takes
            // 0 and 3, and index 6 is not read.
            for (size_t i = 0; i + 2 < ni; i += 3) {
                // The cast turns a negative index into a huge size_t, so the single >= n test
                // rejects both ends of the range. Only the triangle concerned is skipped.
                size_t a = size_t(idx[i]), b = size_t(idx[i + 1]), c = size_t(idx[i + 2]);
                if (a >= n || b >= n || c >= n) continue;
                SoftwareRasterizer::DrawTriangle(target_, rtp, v[a], v[b], v[c], blend, rc);
            }
        } else {
            for (size_t i = 0; i + 2 < n; i += 3)
                SoftwareRasterizer::DrawTriangle(target_, rtp, v[i], v[i + 1], v[i + 2], blend, rc);
        }
    }

    bool ReadPixels(const RenderTexture* source, std::vector<Rgba8>& out, int& w, int& h) override {
        const Rgba8* px = nullptr;
        if (!source) {
            if (!screen_) return false;
            px = static_cast<const Rgba8*>(screen_->pixels);
            w = screen_->w;
            h = screen_->h;
        } else {
            auto* t = dynamic_cast<SoftTarget*>(source->backendData());
            // The data may be absent, of another type or made by another backend; none of these
            // holds pixels this backend drew.
            if (!t || source->backendOwner() != owner_) {
                // Never drawn: transparent.
                w = source->width();
                h = source->height();
                out.assign(size_t(w) * h, Rgba8{0, 0, 0, 0});
                return true;
            }
            px = t->pixels.data();
            w = t->width;
            h = t->height;
        }
        out.resize(size_t(w) * h);
        // Rows are stored from the top but returned from the bottom. With h = 4, stored row 0
        // lands in output row 3.
        for (int row = 0; row < h; ++row)
            std::memcpy(&out[size_t(h - 1 - row) * w], px + size_t(row) * w, size_t(w) * sizeof(Rgba8));
        return true;
    }

    void ReleaseRenderTexture(RenderTexture& rt) override {
        if (rt.backendOwner() == owner_) rt.SetBackendData(nullptr, nullptr);
    }

private:
    bool CreateScreen(int w, int h) {
        // The old surface goes first, so a failure below leaves screen_ null and both screen sizes
        // reading 0.
        Shutdown();
        // Zero or negative sizes become 1. RGBA32 fixes the byte order in memory as r, g, b, a on
        // either endianness, which lets the pixels be accessed as Rgba8.
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
        if (!screen_) {
            Log::Error(std::string("Software renderer: cannot create the screen surface: ") + SDL_GetError());
            return false;
        }
        // The rasteriser assumes tightly packed rows.
        if (screen_->pitch != screen_->w * 4) {
            Log::Error("Software renderer: unexpected surface pitch");
            Shutdown();
            return false;
        }
        SoftwareRasterizer::Clear({static_cast<Rgba8*>(screen_->pixels), screen_->w, screen_->h}, {0, 0, 0, 255});
        // The old target may point into the surface just freed. Callers have to call SetTarget
        // again before drawing; until then draws do nothing.
        target_ = {};
        return true;
    }

    // Returns this backend's copy of the texture, refreshing it in full only when it is missing,
    // foreign or has an apply pending. An unchanged texture therefore costs no pixel copy per
    // draw.
    SoftTexture* Upload(const Texture& tex) {
        auto* data = dynamic_cast<SoftTexture*>(tex.backendData());
        // Drawing receives textures as const, but the cached copy, pending flag and upload count
        // live on the texture and have to be updated here.
        Texture& t = const_cast<Texture&>(tex);
        if (!data || tex.backendOwner() != owner_) {
            auto fresh = std::make_unique<SoftTexture>();
            data = fresh.get();
            t.SetBackendData(owner_, std::move(fresh));
        } else if (!tex.applyPending()) {
            return data;
        }
        data->pixels = tex.GetPixels();
        data->width = tex.width();
        data->height = tex.height();
        t.ClearApplyPending();
        t.CountUpload();
        return data;
    }

    SoftTarget* TargetData(RenderTexture& rt) {
        auto* t = dynamic_cast<SoftTarget*>(rt.backendData());
        if (!t || rt.backendOwner() != owner_) {
            auto fresh = std::make_unique<SoftTarget>();
            fresh->width = rt.width();
            fresh->height = rt.height();
            // Starts transparent, matching what ReadPixels reports for a render texture that was
            // never a target.
            fresh->pixels.assign(size_t(rt.width()) * rt.height(), Rgba8{0, 0, 0, 0});
            t = fresh.get();
            rt.SetBackendData(owner_, std::move(fresh));
        }
        return t;
    }

    SDL_Surface* screen_ = nullptr;
    RasterTarget target_;
    // Tags the data this instance attaches to textures. The dynamic_cast checks alone could not
    // tell two software backends apart.
    const void* owner_ = NewBackendOwnerToken();
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSoftwareBackend() { return std::make_unique<SoftwareBackend>(); }

}  // namespace engine
