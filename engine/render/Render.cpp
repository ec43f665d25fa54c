/*
 * Turns submitted renderers and overlay passes into triangle batches for a backend, and does the
 * boot, window and shutdown work around that. A frame fills the world list once, each enabled
 * camera draws it through DrawEntries, and the overlay passes then fill a screen list that goes on
 * top. Window events only raise flags, which PollPlatform later turns into backend calls. The
 * module, the pointer mapping and the static Render services share the one state behind R(), so
 * the services have no backend before Boot makes one or after Shutdown drops it.
 */
#include "engine/render/Render.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Entries are stored in registration order; Render sorts a copy by order, so equal orders keep
// that sequence.
struct OverlayEntry {
    int id;
    int order;
    Render::OverlayPass pass;
};

// The lists, the order vector and the batch buffers are kept between frames so their memory is
// reused. DrawEntries works directly in order and the batch buffers, so a second call must not
// start while one is running.
struct RenderState {
    std::unique_ptr<RenderBackend> backend;
    std::vector<OverlayEntry> overlays;
    int nextOverlayId = 0;
    long frames = 0;
    bool windowed = false;
    bool resizePending = false;
    bool toggleFullScreen = false;
    DrawList world{DrawList::Space::World};
    DrawList screen{DrawList::Space::Screen};
    std::vector<uint32_t> order;
    std::vector<Vertex> batchVerts;
    std::vector<int> batchIdx;
};
// Never destroyed: textures and passes it holds may be released by other statics at exit.
RenderState& R() {
    static auto* s = new RenderState;
    return *s;
}

// Collects consecutive entries that share texture, blend and clip into one backend call.
class Batcher {
public:
    // Borrows the shared buffers and empties them, so only one Batcher may be alive at a time.
    explicit Batcher(RenderBackend& b) : backend_(b), verts_(R().batchVerts), idx_(R().batchIdx) {
        verts_.clear();
        idx_.clear();
    }
    // The last batch is sent here, so DrawEntries has drawn everything by the time it returns and
    // its caller may change the target.
    ~Batcher() { Flush(); }
    // Call this before Base() and before adding vertices: a flush empties the buffers and would
    // leave an earlier base pointing at the wrong vertices.
    void Begin(const Texture* tex, BlendMode blend, const Rect* clip) {
        // Clips match when both are absent, or both are present with equal rectangles; clip_ may
        // hold a stale value while hasClip_ is false.
        bool sameClip = (clip == nullptr) == !hasClip_ && (!clip || *clip == clip_);
        // The size is tested before an entry is added, so a batch can pass 60000 vertices by the
        // size of its last entry. Entries are never split.
        if (tex != tex_ || blend != blend_ || !sameClip || verts_.size() > 60000) Flush();
        tex_ = tex;
        blend_ = blend;
        hasClip_ = clip != nullptr;
        if (clip) clip_ = *clip;
    }
    int Base() const { return static_cast<int>(verts_.size()); }
    std::vector<Vertex>& verts() { return verts_; }
    std::vector<int>& idx() { return idx_; }
    void Flush() {
        // The first Begin often arrives with nothing collected, and then no backend call is made.
        if (!idx_.empty())
            backend_.DrawTriangles(tex_, verts_.data(), verts_.size(), idx_.data(), idx_.size(), blend_,
                                   hasClip_ ? &clip_ : nullptr);
        verts_.clear();
        idx_.clear();
    }

private:
    RenderBackend& backend_;
    std::vector<Vertex>& verts_;
    std::vector<int>& idx_;
    const Texture* tex_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    bool hasClip_ = false;
    Rect clip_;
};

// Draws a list with positions mapped by m into a target of tw x th pixels.
void DrawEntries(RenderBackend& backend, const DrawList& list, const Affine2& m, int tw, int th, uint32_t cullingMask,
                 bool sorted) {
    // Holds entry numbers, not entries, so sorting leaves the list untouched and several cameras
    // can draw it in turn.
    auto& order = R().order;
    if (sorted) {
        list.SortedOrder(order);
    } else {
        order.resize(list.entries().size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    }
    const bool screenList = list.space() == DrawList::Space::Screen;
    Batcher batch(backend);
    const auto& lv = list.vertices();
    const auto& li = list.indices();
    for (uint32_t ei : order) {
        const DrawList::Entry& e = list.entries()[ei];
        int layer = e.state.objectLayer;
        // Layers outside 0 to 31 have no mask bit and are drawn by every camera; the range test
        // also keeps the shift valid. With layer 3, the entry is skipped when bit 3 (value 8) of
        // the mask is clear. Screen lists ignore the mask.
        if (!screenList && layer >= 0 && layer < 32 && !(cullingMask & (1u << layer))) continue;
        const Rect* clip = screenList && e.state.clip ? &e.state.clipRect : nullptr;
        if (e.isQuad) {
            const QuadDraw& q = e.quad;
            // The quad's own transform applies first, then m takes the result to target pixels.
            Affine2 full = m * q.transform;
            Vec2 c[4] = {full.Apply({q.local.x, q.local.y}), full.Apply({q.local.xMax(), q.local.y}),
                         full.Apply({q.local.xMax(), q.local.yMax()}), full.Apply({q.local.x, q.local.yMax()})};
            // The box around all four corners is tested because a rotated or mirrored quad can
            // have any corner as its lowest or highest.
            float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
            float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            if (!(maxX > 0 && maxY > 0 && minX < float(tw) && minY < float(th))) continue;  // off target (or NaN)
            if (q.color.a <= 0) continue;
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            if (q.texture) {
                // source is in texels and is scaled to 0..1: in a 64 texel wide texture, x = 16
                // with width 32 gives u0 = 0.25 and u1 = 0.75. An untextured quad keeps zeros.
                float iw = 1.0f / float(q.texture->width()), ih = 1.0f / float(q.texture->height());
                u0 = q.source.x * iw;
                u1 = q.source.xMax() * iw;
                v0 = q.source.y * ih;
                v1 = q.source.yMax() * ih;
            }
            batch.Begin(q.texture, e.state.blend, clip);
            int base = batch.Base();
            auto& v = batch.verts();
            v.push_back({c[0], q.color, {u0, v0}});
            v.push_back({c[1], q.color, {u1, v0}});
            v.push_back({c[2], q.color, {u1, v1}});
            v.push_back({c[3], q.color, {u0, v1}});
            auto& ix = batch.idx();
            // Two triangles share the diagonal from corner 0 to corner 2. With base = 8 the
            // indices are 8, 9, 10 and 8, 10, 11.
            ix.insert(ix.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        } else {
            batch.Begin(e.texture, e.state.blend, clip);
            int base = batch.Base();
            auto& v = batch.verts();
            for (uint32_t i = 0; i < e.vertexCount; ++i) {
                Vertex vx = lv[e.firstVertex + i];
                vx.position = m.Apply(vx.position);
                v.push_back(vx);
            }
            auto& ix = batch.idx();
            // Mesh indices count from the entry's own first vertex, so they are shifted by where
            // its vertices landed in the batch: index 2 with base 8 becomes 10.
            for (uint32_t i = 0; i < e.indexCount; ++i) ix.push_back(base + li[e.firstIndex + i]);
        }
    }
}

// Window points (SDL's top-left origin, window pixels) to screen pixels (bottom-left origin,
// render pixels). The render image is stretched over the whole window, so a window wider than
// the 1080-pixel cap scales pointer positions down. A window's live size is used: events that
// follow a resize in the same poll are mapped against the size the frame will render at.
Vec2 MapWindowPoint(Vec2 p) {
    RenderState& s = R();
    if (s.windowed && s.backend) {
        int ww = 0, wh = 0, rw, rh;
        s.backend->GetWindowSize(ww, wh);
        // A window reporting no size would divide by zero below, so it falls through to the
        // mapping Screen holds, as headless runs do.
        if (ww > 0 && wh > 0) {
            Screen::RenderSizeFor(ww, wh, rw, rh);
            // If a 2000 x 1000 window renders at 1000 x 500, point (500, 250) maps to x = 250 and
            // y = 500 - 125 = 375.
            return {p.x * float(rw) / float(ww), float(rh) - p.y * float(rh) / float(wh)};
        }
    }
    return Screen::WindowToScreen(p.x, p.y);
}

// SDL calls this while events are being added, so it only sets flags and leaves the backend alone;
// PollPlatform acts on them later. Ignoring key repeats makes a held F11 or Alt+Enter toggle once.
// SDL ignores a watch's return value.
int SDLCALL WindowEventWatch(void*, SDL_Event* ev) {
    RenderState& s = R();
    if (ev->type == SDL_WINDOWEVENT &&
        (ev->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev->window.event == SDL_WINDOWEVENT_RESIZED))
        s.resizePending = true;
    if (ev->type == SDL_KEYDOWN && !ev->key.repeat &&
        (ev->key.keysym.sym == SDLK_F11 ||
         (ev->key.keysym.sym == SDLK_RETURN && (ev->key.keysym.mod & KMOD_ALT))))
        s.toggleFullScreen = true;
    return 0;
}

class RenderModule final : public EngineModule {
public:
    const char* Name() const override { return "render"; }
    int Order() const override { return 100; }

    // Brings up SDL video, then SDL_ttf, then the backend, and returns false at the first failure.
    // The started flags record what Shutdown has to undo.
    bool Boot(const EngineConfig& config) override {
        RenderState& s = R();
        Screen::ResetForBoot();
        // Frames count from this boot, so a screenshot is refused until a new frame has been
        // drawn.
        s.frames = 0;
        s.windowed = !config.headless;
        // SDL picks its video driver during initialisation, so the hint has to be set before that
        // call.
        if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        if (TTF_Init() != 0) {
            Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
            return false;
        }
        ttfStarted_ = true;
        RegisterRenderAssetLoaders();
        // A windowed run uses the SDL backend whatever headlessRenderer says. A headless run may
        // also name "sdl", which then works on the dummy driver.
        std::string kind = config.headless ? config.headlessRenderer : "sdl";
        if (kind == "null") s.backend = CreateNullBackend();
        else if (kind == "sdl") s.backend = CreateSdlWindowBackend();
        else {
            if (kind != "software") Log::Warning("Unknown headless renderer \"" + kind + "\", using software");
            s.backend = CreateSoftwareBackend();
        }
        int rw, rh;
        Screen::RenderSizeFor(config.windowWidth, config.windowHeight, rw, rh);
        if (!s.backend->Init(config, rw, rh)) {
            s.backend.reset();
            return false;
        }
        int ww = config.windowWidth, wh = config.windowHeight;
        if (s.windowed) {
            // The window may not have the size the config asked for, so its real size is read back
            // and the render size is worked out again from that.
            s.backend->GetWindowSize(ww, wh);
            Screen::RenderSizeFor(ww, wh, rw, rh);
            s.backend->ResizeScreen(rw, rh);
            SDL_AddEventWatch(WindowEventWatch, nullptr);
            watching_ = true;
        }
        // The window size is held to at least 1 x 1 here, which matters for a headless config that
        // gives zero.
        Screen::SetSizes(rw, rh, std::max(1, ww), std::max(1, wh));
        Input::SetScreenMapping(&MapWindowPoint);
        Log::Info(std::string("Renderer: ") + s.backend->Name() + " " + std::to_string(rw) + "x" + std::to_string(rh));
        return true;
    }

    // Undoes Boot in dependency order: the event watch goes first, the backend closes while SDL
    // video still runs, and the fonts close before TTF_Quit, because SDL_ttf must still be running
    // to close a font.
    void Shutdown() override {
        RenderState& s = R();
        if (watching_) SDL_DelEventWatch(WindowEventWatch, nullptr);
        watching_ = false;
        Input::SetScreenMapping(nullptr);
        if (s.backend) s.backend->Shutdown();
        s.backend.reset();
        s.world.Clear();
        s.screen.Clear();
        // Overlay passes do not survive a shutdown and must be added again, but the id counter is
        // kept, so old ids are not handed out twice.
        s.overlays.clear();
        Font::CloseAll();
        if (ttfStarted_) TTF_Quit();
        ttfStarted_ = false;
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }

    void PollPlatform() override {
        RenderState& s = R();
        if (!s.windowed || !s.backend) return;
        if (s.toggleFullScreen) {
            s.toggleFullScreen = false;
            s.backend->SetFullScreen(!s.backend->fullScreen());
            // Raising the flag here makes the block below pick up the new size in this same call,
            // without waiting for a window event.
            s.resizePending = true;
        }
        if (s.resizePending) {
            // However many size events arrived since the last poll, the screen is resized once, to
            // the window's current size.
            s.resizePending = false;
            int ww, wh, rw, rh;
            s.backend->GetWindowSize(ww, wh);
            Screen::RenderSizeFor(ww, wh, rw, rh);
            s.backend->ResizeScreen(rw, rh);
            // The render size is taken from the backend after the resize, so Screen reports what
            // the backend really uses.
            Screen::SetSizes(s.backend->screenWidth(), s.backend->screenHeight(), ww, wh);
        }
    }

    void LateUpdate() override {
        // Renderers are only destroyed at the end of the frame, so the list holds still here.
        const auto& all = Renderer::All();
        // Indexing and reading the size again each time stays valid if a RenderUpdate makes the
        // list grow, where an iterator could be left dangling.
        for (size_t i = 0; i < all.size(); ++i) {
            Renderer* r = all[i];
            if (!r->isActiveAndEnabled()) continue;
            try {
                r->RenderUpdate();
            } catch (const std::exception& ex) {
                Log::Error(std::string("Renderer update threw: ") + ex.what(), r->gameObject());
            } catch (...) {
                Log::Error("Renderer update threw", r->gameObject());
            }
        }
    }

    // World entries are submitted once and reused by all cameras; layer culling happens per camera
    // in DrawEntries. An exception from a renderer or a pass is logged and the rest of the frame
    // goes on.
    void Render() override {
        RenderState& s = R();
        if (!s.backend) return;
        RenderBackend& b = *s.backend;
        b.BeginFrame();

        s.world.Clear();
        for (Renderer* r : Renderer::All()) {
            if (!r->isActiveAndEnabled()) continue;
            try {
                r->Submit(s.world);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Renderer threw while drawing: ") + ex.what(), r->gameObject());
            } catch (...) {
                Log::Error("Renderer threw while drawing", r->gameObject());
            }
        }

        // The screen is cleared even when no camera draws to it, so the previous frame never shows
        // through.
        b.SetTarget(nullptr);
        b.Clear(Color::Black());

        cameras_.clear();
        for (Camera* c : Camera::All())
            if (c->isActiveAndEnabled()) cameras_.push_back(c);
        // Lower depths draw first and higher ones paint over them; cameras of equal depth keep
        // their order in Camera::All().
        std::stable_sort(cameras_.begin(), cameras_.end(),
                         [](const Camera* a, const Camera* c) { return a->depth() < c->depth(); });
        for (Camera* cam : cameras_) {
            RenderTexture* target = cam->targetTexture().get();
            b.SetTarget(target);
            // With any other clear flag the target keeps its contents, so a camera can draw on top
            // of the ones before it.
            if (cam->clearFlags() == CameraClearFlags::SolidColor) b.Clear(cam->backgroundColor());
            DrawEntries(b, s.world, cam->WorldToPixelMatrix(), cam->pixelWidth(), cam->pixelHeight(), cam->cullingMask(),
                        true);
        }
        // The last camera may have left a render texture as the target; overlays belong on the
        // screen.
        b.SetTarget(nullptr);

        s.screen.Clear();
        if (!s.overlays.empty()) {
            // Passes may add or remove passes while drawing; work on a copy of the list.
            std::vector<OverlayEntry> passes = s.overlays;
            std::stable_sort(passes.begin(), passes.end(),
                             [](const OverlayEntry& a, const OverlayEntry& c) { return a.order < c.order; });
            for (auto& p : passes) {
                try {
                    // Calling an empty std::function would throw, so an empty pass is skipped.
                    if (p.pass) p.pass(s.screen);
                } catch (const std::exception& ex) {
                    Log::Error(std::string("Overlay pass threw: ") + ex.what());
                } catch (...) {
                    Log::Error("Overlay pass threw");
                }
            }
            // Overlay positions are already screen pixels, hence the identity matrix; false keeps
            // submission order, so later items cover earlier ones.
            DrawEntries(b, s.screen, Affine2{}, b.screenWidth(), b.screenHeight(), ~0u, false);
        }
        b.EndFrame();
        ++s.frames;
    }

private:
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    bool watching_ = false;
    std::vector<Camera*> cameras_;
};

}  // namespace

std::unique_ptr<EngineModule> CreateRenderModule() { return std::make_unique<RenderModule>(); }

int Render::AddOverlayPass(int order, OverlayPass pass) {
    RenderState& s = R();
    // Ids start at 1, so 0 is never a valid pass id.
    int id = ++s.nextOverlayId;
    s.overlays.push_back({id, order, std::move(pass)});
    return id;
}

// An unknown or already removed id changes nothing.
void Render::RemoveOverlayPass(int id) {
    auto& o = R().overlays;
    o.erase(std::remove_if(o.begin(), o.end(), [id](const OverlayEntry& e) { return e.id == id; }), o.end());
}

std::shared_ptr<Texture> Render::CaptureScreenshot() {
    RenderState& s = R();
    if (!s.backend || s.frames == 0) return nullptr;
    std::vector<Rgba8> px;
    int w = 0, h = 0;
    // Null reads the screen. A backend that keeps no pixels, or a buffer that does not match w x
    // h, gives null instead of a broken picture.
    if (!s.backend->ReadPixels(nullptr, px, w, h) || px.size() != size_t(w) * size_t(h)) return nullptr;
    for (auto& p : px) p.a = 255;  // the screen is opaque
    auto tex = Texture::Create(w, h);
    tex->SetPixels(px);
    tex->SetName("Screenshot");
    return tex;
}

bool Render::IsScreenshotName(const std::string& p) {
    // A name, then ".png" in any case.
    if (p.size() <= 4 || p[p.size() - 5] == '/') return false;
    std::string ext = p.substr(p.size() - 4);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

bool Render::SaveScreenshot(const std::string& path) {
    if (!IsScreenshotName(path)) {
        Log::Error("Screenshot \"" + path + "\" refused: screenshots are PNG files, so the name must end in .png");
        return false;
    }
    RenderState& s = R();
    if (!s.backend || s.frames == 0) {
        Log::Error("Screenshot \"" + path + "\" not saved: no frame has been drawn yet");
        return false;
    }
    // The missing backend and missing frame cases were reported above, so a null here is put down
    // to the backend keeping no pixels.
    auto tex = CaptureScreenshot();
    if (!tex) {
        Log::Error("Screenshot \"" + path + "\" not saved: the " + s.backend->Name() + " renderer keeps no pixels");
        return false;
    }
    std::vector<uint8_t> png = tex->EncodePNG();
    if (png.empty()) {
        Log::Error("Screenshot \"" + path + "\" not saved: the picture could not be encoded (see above)");
        return false;
    }
    // Files gives the reason (missing folder, no permission, disk full) in its own log line.
    if (!Files::WriteBytes(path, png)) return false;
    Log::Info("Screenshot written to " + path);
    return true;
}

bool Render::DrawListTo(RenderTexture* target, const DrawList& list, const Affine2& worldToPixel, bool clear,
                        Color clearColor) {
    RenderState& s = R();
    if (!s.backend) return false;
    RenderBackend& b = *s.backend;
    b.SetTarget(target);
    if (clear) b.Clear(clearColor);
    int tw = target ? target->width() : b.screenWidth();
    int th = target ? target->height() : b.screenHeight();
    // World lists are sorted, screen lists keep submission order, and the full mask lets all
    // layers through.
    DrawEntries(b, list, worldToPixel, tw, th, ~0u, list.space() == DrawList::Space::World);
    // Leaves the screen as the target, whatever was drawn to, so later drawing does not land in
    // the caller's texture.
    b.SetTarget(nullptr);
    return true;
}

RenderBackend* Render::backend() { return R().backend.get(); }
std::string Render::backendName() { return R().backend ? R().backend->Name() : ""; }
long Render::framesDrawn() { return R().frames; }

}  // namespace engine
