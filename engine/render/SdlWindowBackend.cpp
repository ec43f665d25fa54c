// The window backend: an SDL2 window and SDL renderer. The frame is drawn into a target
// texture of the render size, then stretched over the window.
#include <SDL.h>
#include <algorithm>
#include <cstring>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// SDL textures die with their renderer; the flag stops a late texture from freeing twice.
struct SdlTextureData final : TextureBackendData {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Shared with the backend, so the flag can still be read after the backend itself is gone.
    std::shared_ptr<bool> rendererAlive;
    ~SdlTextureData() override {
        if (texture && rendererAlive && *rendererAlive) SDL_DestroyTexture(texture);
    }
};

// Draws go into the frame texture or a render texture, and EndFrame copies the frame to the
// window. SDL copies of textures are made on first use and stored on the Texture or RenderTexture
// under this backend's owner token, so data left by another backend is replaced, not reused.
// Callers give positions with y up; SDL wants y down, so drawing flips y against the height of the
// current target.
class SdlWindowBackend final : public RenderBackend {
public:
    ~SdlWindowBackend() override { Shutdown(); }
    const char* Name() const override { return "sdl"; }

    bool Init(const EngineConfig& config, int rw, int rh) override {
        window_ = SDL_CreateWindow("Tumblewick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, config.windowWidth), std::max(1, config.windowHeight),
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // Falls back to SDL's software renderer when no accelerated one can be made. Both need
        // target textures, as the frame itself is one.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) {
            Log::Error(std::string("Cannot create the window renderer: ") + SDL_GetError());
            Shutdown();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info(std::string("Window renderer: ") + info.name);
        // Must exist before the first upload, because each SdlTextureData copies this pointer.
        alive_ = std::make_shared<bool>(true);
        if (!CreateScreen(rw, rh)) {
            Shutdown();
            return false;
        }
        return true;
    }

    void Shutdown() override {
        // The flag drops before the renderer goes, so texture data destroyed later leaves its dead
        // SDL handle alone. Each handle is checked and then cleared, which lets this run after a
        // half-finished Init and again from the destructor.
        if (alive_) *alive_ = false;
        alive_.reset();
        screen_ = nullptr;
        if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture made on it
        renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    void ResizeScreen(int w, int h) override {
        // An unchanged size keeps the frame's pixels and the current target.
        if (w == sw_ && h == sh_) return;
        CreateScreen(w, h);
    }
    int screenWidth() const override { return sw_; }
    int screenHeight() const override { return sh_; }

    void SetTarget(RenderTexture* rt) override {
        if (!renderer_) return;
        if (!rt) {
            SDL_SetRenderTarget(renderer_, screen_);
            th_ = sh_;
            return;
        }
        SdlTextureData* d = TargetData(*rt);
        SDL_SetRenderTarget(renderer_, d ? d->texture : screen_);
        // The height must change together with the target: y 0 lies at SDL row 589 in a frame 589
        // high, but at 256 in a texture 256 high.
        th_ = d ? d->height : sh_;
    }

    void Clear(Color c) override {
        if (!renderer_) return;
        // Alpha is written too, so a transparent colour makes a render texture transparent again.
        Rgba8 q = c.ToRgba8();
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, q.r, q.g, q.b, q.a);
        SDL_RenderClear(renderer_);
    }

    void DrawTriangles(const Texture* texture, const Vertex* v, size_t n, const int* idx, size_t ni, BlendMode blend,
                       const Rect* clip) override {
        if (!renderer_ || !v || n == 0) return;
        SDL_Texture* tex = nullptr;
        if (texture) {
            SdlTextureData* d = Upload(*texture);
            // When the upload fails nothing is drawn, rather than a plain coloured shape.
            if (!d) return;
            tex = d->texture;
        }
        SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // SDL_RenderGeometry takes the blend mode from the texture if there is one, otherwise from
        // the renderer's draw state, so both are set.
        if (tex) SDL_SetTextureBlendMode(tex, mode);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        if (clip) {
            // Edges are rounded rather than sizes, so clips that share an edge meet without a gap.
            // With a target 100 high, a clip from y 10.4 to 30.6 gives bottom 10 and top 31, thus
            // r.y = 69 and r.h = 21.
            SDL_Rect r;
            r.x = static_cast<int>(std::floor(clip->x + 0.5f));
            r.w = std::max(0, static_cast<int>(std::floor(clip->xMax() + 0.5f)) - r.x);
            int top = static_cast<int>(std::floor(clip->yMax() + 0.5f));
            int bottom = static_cast<int>(std::floor(clip->y + 0.5f));
            r.y = th_ - top;
            r.h = std::max(0, top - bottom);
            // An empty clip hides everything, so the vertices need not be converted.
            if (r.w == 0 || r.h == 0) return;
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // The buffer is a member so its memory is reused from one draw to the next.
        verts_.resize(n);
        const float H = static_cast<float>(th_);
        for (size_t i = 0; i < n; ++i) {
            verts_[i].position = {v[i].position.x, H - v[i].position.y};
            Rgba8 c = v[i].color.ToRgba8();
            verts_[i].color = {c.r, c.g, c.b, c.a};
            // Texture rows are uploaded bottom row first, so v maps straight through.
            verts_[i].tex_coord = {v[i].uv.x, v[i].uv.y};
        }
        // Without indices SDL takes the vertices three at a time.
        SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(n), idx && ni ? idx : nullptr,
                           idx && ni ? static_cast<int>(ni) : 0);
    }

    void EndFrame() override {
        if (!renderer_) return;
        // A null target is the window itself. It is cleared to opaque black before the frame is
        // stretched over it.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        // The frame becomes the target again, so draws made before the next SetTarget do not go to
        // the window.
        SDL_SetRenderTarget(renderer_, screen_);
        th_ = sh_;
    }

    bool ReadPixels(const RenderTexture* source, std::vector<Rgba8>& out, int& w, int& h) override {
        if (!renderer_) return false;
        SDL_Texture* tex = screen_;
        w = sw_;
        h = sh_;
        if (source) {
            auto* d = dynamic_cast<SdlTextureData*>(source->backendData());
            // A render texture this backend has not drawn into has no SDL texture here. It reads
            // as transparent at its own size, and the call succeeds.
            if (!d || source->backendOwner() != owner_) {
                w = source->width();
                h = source->height();
                out.assign(size_t(w) * h, Rgba8{0, 0, 0, 0});
                return true;
            }
            tex = d->texture;
            w = d->width;
            h = d->height;
        }
        // SDL reads from the current target, so the target is switched for the read and put back
        // even when the read fails. That is why th_ needs no change here.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, tex);
        std::vector<Rgba8> top(size_t(w) * h);
        // The pitch is in bytes, four for each pixel.
        int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), w * 4);
        SDL_SetRenderTarget(renderer_, previous);
        if (rc != 0) {
            Log::Error(std::string("Reading the frame back failed: ") + SDL_GetError());
            return false;
        }
        out.resize(top.size());
        // SDL delivers the top row first and callers expect the bottom row first: with h = 3, row
        // 0 goes to row 2.
        for (int row = 0; row < h; ++row)
            std::memcpy(&out[size_t(h - 1 - row) * w], &top[size_t(row) * w], size_t(w) * sizeof(Rgba8));
        return true;
    }

    void ReleaseRenderTexture(RenderTexture& rt) override {
        // Emptying the slot destroys the SdlTextureData and with it the SDL texture. Data under
        // another owner's token is left alone.
        if (rt.backendOwner() == owner_) rt.SetBackendData(nullptr, nullptr);
    }

    void SetFullScreen(bool on) override {
        if (!window_) return;
        // The desktop variant keeps the display's resolution and sizes the window to it.
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning(std::string("Full-screen switch failed: ") + SDL_GetError());
    }
    bool fullScreen() const override {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void SetWindowSize(int w, int h) override {
        if (window_) SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h));
    }
    void GetWindowSize(int& w, int& h) const override {
        // The frame size stands in when there is no window.
        w = sw_;
        h = sh_;
        if (window_) SDL_GetWindowSize(window_, &w, &h);
    }
    float displayDpi() const override {
        float ddpi = 0;
        int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        // A failed display lookup gives a negative index and falls back to display 0. The negated
        // comparison also catches NaN.
        if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return 96.0f;
        return ddpi;
    }

private:
    bool CreateScreen(int w, int h) {
        w = std::max(1, w);
        h = std::max(1, h);
        // The new texture is made before the old one is destroyed, so a failure leaves the old
        // frame and its size in use.
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            Log::Error(std::string("Cannot create the frame texture: ") + SDL_GetError());
            return false;
        }
        if (screen_) SDL_DestroyTexture(screen_);
        // The frame is stretched over the window smoothly when the sizes differ.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        screen_ = t;
        sw_ = w;
        sh_ = h;
        th_ = h;
        // Any earlier target is replaced by the new frame, matching the th_ set just above.
        SDL_SetRenderTarget(renderer_, screen_);
        return true;
    }

    // Returns this backend's copy of the texture, or null when none can be made. A current copy is
    // returned at once, one with pending changes is refilled in place, and a missing, foreign or
    // wrongly sized one is replaced first. The pointer belongs to the texture's backend data.
    SdlTextureData* Upload(const Texture& tex) {
        auto* d = dynamic_cast<SdlTextureData*>(tex.backendData());
        // Only the cached copy and upload bookkeeping change, not the image, so the const is cast
        // away here.
        Texture& t = const_cast<Texture&>(tex);
        bool fresh = !d || tex.backendOwner() != owner_;
        if (!fresh && !tex.applyPending()) return d;
        if (fresh || d->width != tex.width() || d->height != tex.height()) {
            SDL_Texture* st = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                tex.width(), tex.height());
            if (!st) {
                Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
                return nullptr;
            }
            auto data = std::make_unique<SdlTextureData>();
            data->texture = st;
            data->width = tex.width();
            data->height = tex.height();
            data->rendererAlive = alive_;
            // Taken before the move, which leaves data empty.
            d = data.get();
            t.SetBackendData(owner_, std::move(data));
        }
        SDL_SetTextureScaleMode(d->texture, tex.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_UpdateTexture(d->texture, nullptr, tex.Data(), tex.width() * 4);
        // Without this the texture would be uploaded again on every draw.
        t.ClearApplyPending();
        t.CountUpload();
        return d;
    }

    // Returns the SDL texture behind a render texture, making it on first use, after a release or
    // when the stored one belongs to another backend. Null means SDL could not create it.
    SdlTextureData* TargetData(RenderTexture& rt) {
        auto* d = dynamic_cast<SdlTextureData*>(rt.backendData());
        if (d && rt.backendOwner() == owner_) return d;
        SDL_Texture* st = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
        if (!st) {
            Log::Error(std::string("Cannot create a render texture: ") + SDL_GetError());
            return nullptr;
        }
        auto data = std::make_unique<SdlTextureData>();
        data->texture = st;
        data->width = rt.width();
        data->height = rt.height();
        data->rendererAlive = alive_;
        d = data.get();
        // This also clears the released flag, so a released image can be read again.
        rt.SetBackendData(owner_, std::move(data));
        // A new target texture has undefined contents, so it is cleared to transparent once. The
        // previous target is restored because choosing the target is left to SetTarget.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, st);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, previous);
        return d;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    // Width and height of the frame, then the height of the current target, which can be a render
    // texture's.
    int sw_ = 0, sh_ = 0, th_ = 0;
    std::shared_ptr<bool> alive_;
    std::vector<SDL_Vertex> verts_;
    // Unique to this instance, so a backend created after a restart does not take its
    // predecessor's textures for its own.
    const void* owner_ = NewBackendOwnerToken();
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSdlWindowBackend() { return std::make_unique<SdlWindowBackend>(); }

}  // namespace engine
