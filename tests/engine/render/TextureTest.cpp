// Textures: pixel access with clamped reads and ignored writes, blocks, the once-per-frame
// upload rule, nearest resampling, image decoding and PNG round trips.
#include <SDL.h>
#include <SDL_image.h>
#include "RenderTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using rtest::Hex;

TEST(Texture, SizesBelowOneBecomeOneAndPixelsStartTransparent) {
    for (auto [w, h] : {std::pair{0, 0}, {-3, 5}, {7, 0}}) {
        Texture t(w, h);
        // Each axis is raised on its own: {-3, 5} gives 1x5 and {7, 0} gives 7x1.
        EXPECT_EQ(t.width(), std::max(1, w));
        EXPECT_EQ(t.height(), std::max(1, h));
        EXPECT_EQ(t.GetPixel(0, 0), (Rgba8{0, 0, 0, 0}));
    }
}

TEST(Texture, ReadsOutsideClampToTheEdgeAndWritesOutsideAreIgnored) {
    Texture t(3, 2);
    // Every texel gets its own colour, (2, 1) for example holds r 20 and g 100, so a read that
    // clamps to the wrong neighbour is noticed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t.SetPixel(x, y, Rgba8{uint8_t(x * 10), uint8_t(y * 100), 7, 255});
    // x, y is the position read and ex, ey the texel it must fall back to; (-1, 99) clamps both
    // axes at once and ends at (0, 1).
    struct Case { int x, y, ex, ey; } cases[] = {{-5, 0, 0, 0}, {9, 1, 2, 1}, {1, -1, 1, 0}, {1, 40, 1, 1}, {-1, 99, 0, 1}};
    for (auto c : cases) EXPECT_EQ(t.GetPixel(c.x, c.y), t.GetPixel(c.ex, c.ey)) << c.x << "," << c.y;

    auto before = t.GetPixels();
    // An ignored write must not count as a change, so the version has to stay put along with the
    // texels.
    uint64_t version = t.version();
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) t.SetPixel(x, y, Rgba8{1, 2, 3, 4});
    EXPECT_EQ(t.GetPixels(), before);
    EXPECT_EQ(t.version(), version);
}

TEST(Texture, BlocksReadClampedAndWriteOnlyTheInsidePart) {
    Texture t(4, 4);
    t.Fill(Rgba8{0, 0, 0, 255});
    std::vector<Rgba8> block(9, Rgba8{200, 0, 0, 255});
    // A block that hangs over the edge still counts as success. It spans -1 to 1 on both axes, of
    // which 0 and 1 exist.
    ASSERT_TRUE(t.SetPixels(-1, -1, 3, 3, block));  // only the 2x2 lower-left part lands
    int red = 0;
    for (auto p : t.GetPixels()) red += p.r == 200;
    EXPECT_EQ(red, 4);
    EXPECT_EQ(t.GetPixel(1, 1).r, 200);
    EXPECT_EQ(t.GetPixel(2, 2).r, 0);

    auto read = t.GetPixels(-1, -1, 2, 2);  // clamped to (0,0) for the outside texels
    ASSERT_EQ(read.size(), 4u);
    for (auto p : read) EXPECT_EQ(p.r, 200);

    EXPECT_FALSE(t.SetPixels(0, 0, 2, 2, std::vector<Rgba8>(3)));  // too few values
    EXPECT_FALSE(t.SetPixels(std::vector<Rgba8>(15)));             // whole image, wrong count
    // A refused call must not have written part of its values before giving up.
    EXPECT_EQ(t.GetPixel(1, 1).r, 200);
}

TEST(Texture, ApplyUploadsAtMostOncePerFrame) {
    test::Harness h;
    auto view = rtest::MakeView(50, 50);
    auto sprite = rtest::SolidSprite(10, 10, Hex("#ff0000"));
    rtest::AddSprite("Painted", sprite);
    Texture& tex = *sprite->texture();
    h.RunFrames(1);
    const uint64_t first = tex.uploadCount();
    // Later checks compare with this count, so they measure uploads per step.
    EXPECT_EQ(first, 1u);  // the first draw uploads

    // Painting without Apply changes nothing on screen and uploads nothing.
    tex.Fill(Hex("#0000ff"));
    h.RunFrames(1);
    // Fill alters the texels in memory while the view goes on showing the copy uploaded before,
    // hence still red.
    EXPECT_EQ(tex.uploadCount(), first);
    EXPECT_RGBA_NEAR(view.Read()->GetPixel(25, 25), Hex("#ff0000"), 2);

    // Many Apply calls in one frame give one upload.
    for (int i = 0; i < 5; ++i) tex.Apply();
    h.RunFrames(1);
    EXPECT_EQ(tex.uploadCount(), first + 1);
    EXPECT_RGBA_NEAR(view.Read()->GetPixel(25, 25), Hex("#0000ff"), 2);
    // Two more frames without Apply show that the upload cleared the pending mark; otherwise each
    // frame would upload again.
    h.RunFrames(2);
    EXPECT_EQ(tex.uploadCount(), first + 1);
}

TEST(Texture, ResizeTextureResamplesNearest) {
    Texture t(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, Rgba8{uint8_t(x), uint8_t(y), 0, 255});
    // Each new pixel takes the texel under its centre.
    ResizeTexture(t, 2, 1);
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 1);
    // Going from 4x2 to 2x1, the centre of new pixel 0 is at 0.5 * 2 = 1, so it takes column 1,
    // and pixel 1 at 1.5 * 2 = 3 takes column 3. The row centre is 0.5 * 2 = 1, hence row 1.
    EXPECT_EQ(t.GetPixel(0, 0), (Rgba8{1, 1, 0, 255}));
    EXPECT_EQ(t.GetPixel(1, 0), (Rgba8{3, 1, 0, 255}));
    ResizeTexture(t, 4, 2);
    // Going back up, the centres fall at 0.25, 0.75, 1.25 and 1.75, so each of the two texels is
    // taken twice.
    const uint8_t expectR[4] = {1, 1, 3, 3};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(t.GetPixel(x, y).r, expectR[x]) << x << "," << y;
    ResizeTexture(t, 0, -4);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    // Resizing asks for an upload by itself; no Apply call was made here.
    EXPECT_TRUE(t.applyPending());
}

TEST(Texture, PngRoundTripGivesIdenticalPixels) {
    Texture t(13, 7);  // odd sizes, every alpha level present somewhere
    // Red and green together identify each texel, so a flipped or shifted row shows up. Alpha
    // wraps: (12, 6) gets 84 + 186 = 270, stored as 14, and its colour must survive such a low
    // alpha unscaled.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            t.SetPixel(x, y, Rgba8{uint8_t(x * 19), uint8_t(y * 37), uint8_t((x * y * 11) & 255), uint8_t((x * 7 + y * 31) & 255)});
    std::vector<uint8_t> png = t.EncodePNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG signature is the byte 0x89 followed by the letters PNG.
    EXPECT_EQ(png[1], 'P');
    Texture back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 13);
    EXPECT_EQ(back.height(), 7);
    EXPECT_EQ(back.GetPixels(), t.GetPixels());  // row order survives: (0,0) stays bottom-left
    EXPECT_TRUE(back.applyPending());
}

TEST(Texture, LoadImageReadsJpeg) {
    Texture src(8, 8);
    src.Fill(Rgba8{200, 40, 40, 255});
    // Build the JPEG top row first, as files store it.
    std::vector<uint8_t> rgb(8 * 8 * 3);
    for (size_t i = 0; i < 64; ++i) rgb[i * 3] = 200, rgb[i * 3 + 1] = 40, rgb[i * 3 + 2] = 40;
    // The surface uses the memory of rgb without copying it, so rgb has to outlive the surface.
    // The pitch is 24 bytes, without padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 8, 8, 24, 8 * 3, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(surface) << SDL_GetError();
    std::vector<uint8_t> jpg(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(jpg.data(), int(jpg.size()));
    // The 0 keeps the stream open after saving, because SDL_RWtell still has to report how many
    // bytes were written before SDL_RWclose.
    ASSERT_EQ(IMG_SaveJPG_RW(surface, rw, 0, 95), 0) << IMG_GetError();
    jpg.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    ASSERT_GT(jpg.size(), 100u);
    Texture t(2, 2);
    ASSERT_TRUE(t.LoadImage(jpg));
    EXPECT_EQ(t.width(), 8);
    // JPEG is lossy, so the colour is compared with a tolerance.
    EXPECT_RGBA_NEAR(t.GetPixel(3, 3), (Rgba8{200, 40, 40, 255}), 8);
}

TEST(Texture, LoadImageFailureLeavesTheTextureUnchanged) {
    Texture t(3, 2);
    t.Fill(Rgba8{9, 8, 7, 255});
    auto before = t.GetPixels();
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 2, 3, 4, 5},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'},  // truncated header
    };
    // A new capture per input makes the count exact: one warning for each failure. Size and texels
    // must both survive, so nothing may be changed before decoding has succeeded.
    for (const auto& bytes : bad) {
        LogCapture log;
        EXPECT_FALSE(t.LoadImage(bytes));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.GetPixels(), before);
    }
}
