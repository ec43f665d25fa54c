// Tumblewick: boots the engine, builds the opening scene and runs the frame loop.
//   tumblewick [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE.png]
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextTexture.h"
#include "engine/render/Texture.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string screenshot;
    std::vector<std::string> extra;
};

void PrintUsage() {
    std::fprintf(stderr, "usage: tumblewick [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE.png]\n");
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tumblewick: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return false;
            long n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                std::fprintf(stderr, "tumblewick: --frames needs a whole number of frames, not \"%s\"\n", v.c_str());
                return false;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            o.extra.emplace_back(a);  // left to the modules
        }
    }
    return true;
}

// A camera-filling sky: a vertical gradient texture stretched over the view.
engine::GameObject* MakeSky(const engine::Camera& cam) {
    using namespace engine;
    constexpr int kRows = 128;
    auto tex = Texture::Create(1, kRows);
    Color top, bottom;
    Color::FromHex("#8ecae6", top);
    Color::FromHex("#d8f3ff", bottom);
    for (int y = 0; y < kRows; ++y) tex->SetPixel(0, y, Color::Lerp(bottom, top, float(y) / (kRows - 1)));
    tex->SetFilterMode(FilterMode::Bilinear);
    auto sprite = SpriteFromTexture(tex, {0, 0.5f, 1, kRows - 1.0f}, {0.5f, 0.5f}, 1.0f);
    GameObject* sky = CreateObject("Sky");
    auto* sr = sky->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingLayerName("Background");
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    Bounds view = cam.ViewBounds();
    // Generous margins so window resizes never show an edge.
    sr->SetSize(view.size() * 1.6f);
    sky->transform()->SetPosition(Vec2{view.center().x, view.center().y});
    return sky;
}

engine::GameObject* Place(const char* name, const char* sprite, engine::Vec2 at, const char* layer, int order,
                          float rotation = 0, engine::Vec2 scale = {1, 1}) {
    using namespace engine;
    GameObject* g = CreateObject(name);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->SetSprite(LoadSprite(sprite));
    sr->SetSortingLayerName(layer);
    sr->SetSortingOrder(order);
    g->transform()->SetPosition(at);
    g->transform()->SetRotation(rotation);
    g->transform()->SetLocalScale(scale);
    return g;
}

// The opening scene until the game's own start scene takes over: a sunny yard with a few props.
void BuildDefaultScene() {
    using namespace engine;
    GameObject* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(Vec3{0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(2.5f);
    Color skyTop;
    Color::FromHex("#8ecae6", skyTop);
    cam->SetBackgroundColor(skyTop);

    MakeSky(*cam);
    Place("Sun", "Sprites/Scenery/Sun", {-3.55f, 1.55f}, "Background", 1);
    Place("Cloud", "Sprites/Scenery/Cloud", {-1.35f, 1.2f}, "Background", 2);
    Place("Cloud (1)", "Sprites/Scenery/Cloud", {2.6f, 1.95f}, "Background", 2, 0, {0.7f, 0.7f});
    Place("Hills", "Sprites/Scenery/Hills", {0, -1.15f}, "Background", 3);

    const float groundTop = -1.3f;
    GameObject* ground = Place("Ground", "Sprites/Scenery/Ground", {0, groundTop}, "Default", 0);
    auto* gsr = ground->GetComponent<SpriteRenderer>();
    gsr->SetDrawMode(SpriteDrawMode::Tiled);
    gsr->SetSize({16.0f, gsr->sprite() ? gsr->sprite()->size().y : 1.3f});

    Place("Brick Wall", "Sprites/Props/BrickWall", {-2.9f, groundTop + 0.75f}, "Objects", 0);
    Place("Wooden Box", "Sprites/Props/WoodBox", {-1.05f, groundTop + 0.25f}, "Objects", 0);
    Place("Wooden Box (1)", "Sprites/Props/WoodBox", {-0.5f, groundTop + 0.25f}, "Objects", 0);
    Place("Wooden Box (2)", "Sprites/Props/WoodBox", {-0.76f, groundTop + 0.745f}, "Objects", 1, -6.0f);
    Place("Metal Barrel", "Sprites/Props/MetalBarrel", {0.75f, groundTop + 0.32f}, "Objects", 0);
    Place("Metal Barrel (1)", "Sprites/Props/MetalBarrel", {1.95f, groundTop + 0.22f}, "Objects", 0, 90.0f);
    Place("Grass", "Sprites/Scenery/GrassTuft", {-1.8f, groundTop + 0.03f}, "Foreground", 0);
    Place("Grass (1)", "Sprites/Scenery/GrassTuft", {1.35f, groundTop + 0.03f}, "Foreground", 0, 0, {-0.8f, 0.8f});
    Place("Grass (2)", "Sprites/Scenery/GrassTuft", {3.3f, groundTop + 0.03f}, "Foreground", 0, 0, {1.1f, 1.1f});

    // The name plate, drawn over the world like the UI will be.
    auto title = std::make_shared<TextTexture>();
    auto shadow = std::make_shared<TextTexture>();
    Render::AddOverlayPass(0, [title, shadow](DrawList& screen) {
        float h = float(Screen::height());
        TextStyle style;
        style.bold = true;
        style.size = std::max(18.0f, h * 0.075f);
        Color::FromHex("#f1faee", style.color);
        style.alignment = TextAnchor::UpperCenter;
        title->Update("Tumblewick", style);
        TextStyle shadowStyle = style;
        Color::FromHex("#1d3557", shadowStyle.color);
        shadowStyle.color.a = 0.55f;
        shadow->Update("Tumblewick", shadowStyle);
        float margin = std::round(h * 0.04f);
        float offset = std::max(2.0f, std::round(style.size * 0.06f));
        Rect area{0, 0, float(Screen::width()), h - margin};
        shadow->Draw(screen, DrawState{}, {area.x + offset, area.y - offset, area.width, area.height});
        title->Draw(screen, DrawState{}, area);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        PrintUsage();
        return 2;
    }
    engine::EngineConfig cfg;
    cfg.headless = opt.headless;
    cfg.dataDir = opt.dataDir;
    cfg.args = opt.extra;
    engine::Engine& eng = engine::Engine::Get();
    if (!eng.Boot(cfg)) {
        std::fprintf(stderr, "tumblewick: the engine could not start (see the log above)\n");
        return 1;
    }
    BuildDefaultScene();
    int rc = eng.Run(opt.frames);
    if (!opt.screenshot.empty() && !engine::Render::SaveScreenshot(opt.screenshot)) rc = 1;
    eng.Shutdown();
    return rc;
}
