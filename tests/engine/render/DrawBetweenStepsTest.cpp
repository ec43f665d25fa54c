// Bodies drawn between physics steps: steps come at 50 per second while frames come at 90, so a
// moving body is drawn between its last two step poses. Read back from the software renderer
// (a 400 x 100 render texture at 100 pixels per unit, x = -2 at column 0).
#include <functional>
#include <vector>
#include "RenderTestUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using rtest::Hex;

namespace {
const Rgba8 kRed = Hex("#ff0000");
constexpr float kFrame = 1.0f / 90.0f;
constexpr float kSpeed = 4.5f;        // 0.05 units = 5 pixels a frame
constexpr float kStartX = -1.4975f;   // the sprite's left edge a quarter pixel into column 50

test::HarnessOptions At90() {
    test::HarnessOptions o;
    o.frameDelta = kFrame;
    return o;
}

// Runs a callback from a frame (game code: after the frame's physics steps, before drawing).
class FrameHook : public Component {
public:
    std::function<void()> call;
    void OnFrame() override {
        if (auto c = std::move(call)) c();
    }
};

class DrawBetweenStepsTest : public ::testing::Test {
protected:
    test::Harness h{At90()};
    rtest::View view = rtest::MakeView(400, 100);
    GameObject* mover = nullptr;
    Rigidbody2D* body = nullptr;

    // A body moving right at kSpeed without gravity; the red 10 x 10 pixel square is drawn
    // by the body's own object or by a child of it.
    void MakeMover(bool spriteOnChild) {
        mover = CreateObject("Mover");
        mover->transform()->SetPosition(Vec2{kStartX + 0.05f, 0});
        body = mover->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetLinearDrag(0);
        mover->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
        body->SetVelocity({kSpeed, 0});
        auto sprite = rtest::SolidSprite(10, 10, kRed);
        if (spriteOnChild) rtest::AddSprite("Skin", sprite, {kStartX + 0.05f, 0}, mover);
        else mover->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    }

    // The leftmost red column of the middle row after one more frame (-1 when none).
    int Frame() {
        h.RunFrames(1);
        auto f = view.Read();
        for (int x = 0; x < f->width(); ++x)
            if (rtest::Near(f->GetPixel(x, 50), kRed)) return x;
        return -1;
    }
    std::vector<int> Frames(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(Frame());
        return out;
    }
    // The column a left edge at world x covers first (pixel centres at i + 0.5).
    static int ColumnOf(float x) { return static_cast<int>(std::ceil((x + 2.0f) * 100.0f - 0.5f)); }
};
}  // namespace

TEST_F(DrawBetweenStepsTest, AMovingBodyIsDrawnEvenlySpacedWhileItsTruePoseStepsAt50Hz) {
    for (bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "sprite on a child of the body" : "sprite on the body");
        MakeMover(onChild);
        h.RunFrames(3);  // past the first step: from here on there are two step poses
        std::vector<int> cols;
        std::vector<float> trueX;
        for (int i = 0; i < 10; ++i) {
            cols.push_back(Frame());
            trueX.push_back(mover->transform()->position().x);
            // Game code reads the true pose: the body's own, a whole number of steps along.
            EXPECT_FLOAT_EQ(trueX.back(), body->position().x);
            float steps = (trueX.back() - (kStartX + 0.05f)) / (kSpeed * 0.02f);
            EXPECT_NEAR(steps, std::round(steps), 1e-3f);
            // Drawn between the last two step poses, by the part of the next step already
            // on the clock.
            float behind = kSpeed * 0.02f * (1 - Time::stepFraction());
            EXPECT_EQ(cols.back(), ColumnOf(trueX.back() - 0.05f - behind)) << "frame " << i;
        }
        // Nine frames of 1/90 s, five pixels apart each.
        for (size_t i = 1; i < cols.size(); ++i) EXPECT_EQ(cols[i] - cols[i - 1], 5) << "frame " << i;
        // The true pose itself moves on only about every other frame.
        int still = 0;
        for (size_t i = 1; i < trueX.size(); ++i) still += trueX[i] == trueX[i - 1] ? 1 : 0;
        EXPECT_GE(still, 3);
        Destroy(mover);
        h.RunFrames(1);
    }
}

TEST_F(DrawBetweenStepsTest, LinesAndTrailsOnABodyRideWithItsDrawnPose) {
    MakeMover(true);
    GameObject* lineObject = CreateObject("Line", mover);
    lineObject->transform()->SetLocalPosition(Vec2{0, 0.2f});
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositions({{0, 0, 0}, {0.5f, 0, 0}});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->SetMinVertexDistance(0);
    h.RunFrames(4);
    // Between steps, so the drawn pose is behind the true one.
    while (Time::stepFraction() < 0.1f || Time::stepFraction() > 0.5f) h.RunFrames(1);
    const float trueX = mover->transform()->position().x;
    const Vec2 drawn = mover->transform()->DrawPosition();
    EXPECT_LT(drawn.x, trueX - 0.01f);
    EXPECT_NEAR(drawn.y, 0, 1e-5f);
    // The child's own drawn pose carries the body's shift.
    EXPECT_NEAR(lineObject->transform()->DrawPosition().x - drawn.x, 0, 1e-5f);
    std::vector<Vertex> v;
    std::vector<int> idx;
    line->BuildGeometry(v, idx);
    ASSERT_FALSE(v.empty());
    float minX = v[0].position.x;
    for (const Vertex& p : v) minX = std::min(minX, p.position.x);
    EXPECT_NEAR(minX, drawn.x, 0.005f);                      // drawn where the body is drawn
    EXPECT_NEAR(line->BuildPolyline().front().x, trueX, 1e-5f);  // its points stay true
    trail->BuildGeometry(v, idx);
    ASSERT_FALSE(v.empty());
    float maxX = v[0].position.x;
    for (const Vertex& p : v) maxX = std::max(maxX, p.position.x);
    EXPECT_NEAR(maxX, drawn.x, 0.005f);  // the ribbon ends at the drawn body, not ahead of it
}

TEST_F(DrawBetweenStepsTest, ATeleportSnapsTheDrawingToTheNewPose) {
    struct Case {
        const char* name;
        bool byBody;   // Rigidbody2D.SetPosition, else a transform write
        bool inFrame;  // from game code in a frame, else between frames
    } cases[] = {
        {"transform write between frames", false, false},
        {"transform write from a frame", false, true},
        {"body position between frames", true, false},
        {"body position from a frame", true, true},
    };
    for (const Case& c : cases) {
        for (int phase = 0; phase < 2; ++phase) {  // the next frame with or without a step
            SCOPED_TRACE(std::string(c.name) + (phase ? ", one frame later" : ""));
            MakeMover(true);
            h.RunFrames(4 + phase);
            const float target = 0.5f;
            auto teleport = [&] {
                if (c.byBody) body->SetPosition({target, 0});
                else mover->transform()->SetPosition(Vec2{target, 0});
            };
            const int before = Frame();
            if (c.inFrame) mover->AddComponent<FrameHook>()->call = teleport;
            else teleport();
            const double t0 = Time::time();
            const int newColumn = ColumnOf(target - 0.05f);
            ASSERT_LT(before, newColumn - 50);
            std::vector<int> cols = Frames(9);
            // Game code moved it after the frame's steps: that frame shows the new pose.
            if (c.inFrame) EXPECT_EQ(cols[0], newColumn);
            for (int col : cols) {
                // Never anywhere between the old pose and the new one.
                EXPECT_GE(col, newColumn);
                EXPECT_LE(col, ColumnOf(target - 0.05f + kSpeed * static_cast<float>(Time::time() - t0)) + 1);
            }
            for (size_t i = 1; i < cols.size(); ++i) EXPECT_LE(cols[i] - cols[i - 1], 10);
            Destroy(mover);
            h.RunFrames(1);
        }
    }
}

TEST_F(DrawBetweenStepsTest, TimeScaleZeroHoldsTheDrawnPose) {
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "paused from a frame" : "paused between frames");
        Time::SetTimeScale(1);
        MakeMover(true);
        h.RunFrames(5);
        int held = Frame();
        if (inFrame) {
            // Paused after this frame's steps: this frame is drawn where its clock got to.
            mover->AddComponent<FrameHook>()->call = [] { Time::SetTimeScale(0); };
            held = Frame();
        } else {
            Time::SetTimeScale(0);
        }
        const float trueX = mover->transform()->position().x;
        for (int col : Frames(6)) EXPECT_EQ(col, held);
        EXPECT_EQ(mover->transform()->position().x, trueX);
        // Running again goes on from the held pose: forwards, no faster than it moves.
        Time::SetTimeScale(1);
        int last = held;
        for (int col : Frames(6)) {
            EXPECT_GE(col, last);
            EXPECT_LE(col - last, 6);
            last = col;
        }
        EXPECT_GT(last, held);
        Destroy(mover);
        h.RunFrames(1);
    }
}

TEST_F(DrawBetweenStepsTest, ABodyUnderAMovingBodyIsDrawnByItsOwnSteps) {
    MakeMover(true);
    // A free body of its own below the mover stays put; a static one rides along.
    GameObject* own = CreateObject("Own", mover);
    own->transform()->SetPosition(Vec2{0, 0.3f});
    auto* ownBody = own->AddComponent<Rigidbody2D>();
    ownBody->SetGravityScale(0);
    own->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
    GameObject* ownSkin = CreateObject("OwnSkin", own);
    GameObject* riding = CreateObject("Riding", mover);
    riding->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* ridingSkin = CreateObject("RidingSkin", riding);
    h.RunFrames(4);
    while (Time::stepFraction() < 0.1f || Time::stepFraction() > 0.5f) h.RunFrames(1);
    const Vec2 shift = mover->transform()->DrawPosition() - Vec2(mover->transform()->position());
    ASSERT_LT(shift.x, -0.01f);
    EXPECT_NEAR(own->transform()->position().x, 0, 1e-4f);
    EXPECT_NEAR(own->transform()->DrawPosition().x, own->transform()->position().x, 1e-5f);
    EXPECT_NEAR(ownSkin->transform()->DrawPosition().x, ownSkin->transform()->position().x, 1e-5f);
    EXPECT_NEAR(riding->transform()->DrawPosition().x - riding->transform()->position().x, shift.x, 1e-5f);
    EXPECT_NEAR(ridingSkin->transform()->DrawPosition().x - ridingSkin->transform()->position().x, shift.x, 1e-5f);
}

TEST_F(DrawBetweenStepsTest, AStepTurnIsDrawnPartWay) {
    MakeMover(true);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(90);  // 1.8 degrees a step
    GameObject* tip = CreateObject("Tip", mover);
    tip->transform()->SetLocalPosition(Vec2{1, 0});
    h.RunFrames(4);
    while (Time::stepFraction() < 0.1f || Time::stepFraction() > 0.9f) h.RunFrames(1);
    const float alpha = Time::stepFraction();
    const Vec2 centre = Vec2(mover->transform()->position());
    const float trueAngle = body->rotation();
    const float drawnAngle = trueAngle - 1.8f * (1 - alpha);
    const Vec2 tipDrawn = tip->transform()->DrawPosition();
    EXPECT_NEAR(tipDrawn.x, centre.x + std::cos(drawnAngle * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(tipDrawn.y, centre.y + std::sin(drawnAngle * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(mover->transform()->DrawPosition().x, centre.x, 1e-5f);
}
