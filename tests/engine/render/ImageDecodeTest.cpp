// Picture decoding through SDL_image: every pixel format the decoders hand back arrives as
// straight RGBA, and damaged, cut-short, crafted or enormous files are refused with a line
// naming the source, leaving the texture as it was.
#include <SDL.h>
#include <SDL_image.h>
#include <functional>
#include "RenderTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using rtest::Hex;

namespace {

// Encodes a surface with SDL_image into bytes (PNG, or JPEG at quality 95).
std::vector<uint8_t> Encode(SDL_Surface* s, bool jpeg) {
    std::vector<uint8_t> buf(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
    EXPECT_EQ(rc, 0) << IMG_GetError();
    buf.resize(rc == 0 ? size_t(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    return buf;
}

// A w x h surface of the given format with pixel (x, y) (from the top) set by colourAt.
SDL_Surface* MakeSurface(int w, int h, Uint32 format, const std::function<SDL_Color(int, int)>& colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    EXPECT_TRUE(s) << SDL_GetError();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = colourAt(x, y);
            SDL_Rect r{x, y, 1, 1};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    return s;
}

Rgba8 ToRgba(SDL_Color c) { return Rgba8{c.r, c.g, c.b, c.a}; }

SDL_Color Pattern(int x, int y) {
    return SDL_Color{Uint8(x * 40 + 3), Uint8(y * 50 + 7), Uint8((x + y) * 20), 255};
}

std::vector<uint8_t> TinyPng() {
    Texture t(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) t.SetPixel(x, y, ToRgba(Pattern(x, y)));
    return t.EncodePNG();
}

}  // namespace

TEST(ImageDecode, EveryPngPixelFormatArrivesAsRgba) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRA8888,
                          SDL_PIXELFORMAT_RGB565}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* s = MakeSurface(5, 4, format, Pattern);
        // What SDL stored (RGB565 drops low bits) is what must come back.
        std::vector<SDL_Color> stored;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                SDL_Color c = Pattern(x, y);
                Uint32 px = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
                SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
                stored.push_back(c);
            }
        auto png = Encode(s, false);
        SDL_FreeSurface(s);
        Texture t(1, 1);
        ASSERT_TRUE(t.LoadImage(png.data(), png.size(), "formats.png"));
        ASSERT_EQ(t.width(), 5);
        ASSERT_EQ(t.height(), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)  // file rows run from the top, texture rows from the bottom
                EXPECT_EQ(t.GetPixel(x, 3 - y), ToRgba(stored[size_t(y) * 5 + x])) << x << "," << y;
    }
}

TEST(ImageDecode, PalettedPngsKeepTheirColoursAndTransparency) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(s);
    SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 0}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8((x + y) % 4);
    SDL_SetColorKey(s, SDL_TRUE, 3);  // index 3 is see-through
    auto png = Encode(s, false);
    SDL_FreeSurface(s);
    Texture t(1, 1);
    ASSERT_TRUE(t.LoadImage(png.data(), png.size(), "paletted.png"));
    ASSERT_EQ(t.width(), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            SDL_Color c = colours[(x + y) % 4];
            Rgba8 got = t.GetPixel(x, 1 - y);
            if (c.a == 0) EXPECT_EQ(got.a, 0) << x << "," << y;
            else EXPECT_EQ(got, ToRgba(c)) << x << "," << y;
        }
}

TEST(ImageDecode, JpegsDecodeCloseToTheirColours) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ABGR8888}) {
        SDL_Surface* s = MakeSurface(16, 16, format, [](int x, int) {
            return x < 8 ? SDL_Color{230, 60, 20, 255} : SDL_Color{20, 90, 220, 255};
        });
        auto jpg = Encode(s, true);
        SDL_FreeSurface(s);
        ASSERT_GT(jpg.size(), 100u);
        Texture t(1, 1);
        ASSERT_TRUE(t.LoadImage(jpg.data(), jpg.size(), "photo.jpg"));
        ASSERT_EQ(t.width(), 16);
        ASSERT_EQ(t.height(), 16);
        EXPECT_RGBA_NEAR(t.GetPixel(2, 5), (Rgba8{230, 60, 20, 255}), 10);
        EXPECT_RGBA_NEAR(t.GetPixel(13, 12), (Rgba8{20, 90, 220, 255}), 10);
    }
}

TEST(ImageDecode, DamagedAndHostileFilesAreRefused) {
    const std::vector<uint8_t> png = TinyPng();
    ASSERT_GT(png.size(), 60u);
    auto cut = [](const std::vector<uint8_t>& b, size_t n) { return std::vector<uint8_t>(b.begin(), b.begin() + long(n)); };
    // A PNG header claiming w x h pixels (the checksum does not matter: the size is read first).
    auto pngHeader = [](uint32_t w, uint32_t h) {
        std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (uint32_t v : {w, h})
            for (int k = 3; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
        b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
        return b;
    };
    // A JPEG frame header (SOF0) claiming w x h pixels, with nothing decodable after it.
    auto jpegFrame = [](uint16_t w, uint16_t h) {
        return std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8),
                                    uint8_t(w), 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0, 1, 2, 3}, "not a readable PNG or JPEG"},
        {"a bitmap", {'B', 'M', 0x3e, 0, 0, 0, 0, 0, 0, 0, 0x3e, 0, 0, 0, 0x28, 0, 0, 0}, "unknown format"},
        {"PNG signature only", cut(png, 8), "header is damaged or cut short"},
        {"PNG cut in the header", cut(png, 20), "header is damaged or cut short"},
        {"PNG cut after the header", cut(png, 40), "decoding the PNG image failed"},
        {"PNG cut before the end", cut(png, png.size() - 14), "decoding the PNG image failed"},
        {"PNG of 100000 x 100000", pngHeader(100000, 100000), "100000x100000 pixels refused"},
        {"PNG of 16385 x 1", pngHeader(16385, 1), "16385x1 pixels refused"},
        {"PNG of 9000 x 9000", pngHeader(9000, 9000), "9000x9000 pixels refused"},
        {"PNG of 0 x 5", pngHeader(0, 5), "0x5 pixels refused"},
        {"JPEG start only", {0xFF, 0xD8, 0xFF}, "header is damaged or cut short"},
        {"JPEG end at once", {0xFF, 0xD8, 0xFF, 0xD9}, "header is damaged or cut short"},
        // Nine bytes: the start, then a frame header whose length runs past the end.
        {"crafted 9-byte JPEG", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF}, "header is damaged or cut short"},
        {"crafted 9-byte JPEG with tables", {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x01, 0x02}, "header is damaged or cut short"},
        {"JPEG scan before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9}, "header is damaged or cut short"},
        {"JPEG segment of length 0", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xC0}, "header is damaged or cut short"},
        {"JPEG of 65535 x 65535", jpegFrame(65535, 65535), "65535x65535 pixels refused"},
        {"JPEG of 0 x 16", jpegFrame(0, 16), "0x16 pixels refused"},
        {"JPEG frame without data", jpegFrame(16, 16), "decoding the JPEG image failed"},
    };
    for (const Case& c : cases) {
        Texture t(3, 2);
        t.Fill(Rgba8{9, 8, 7, 255});
        auto before = t.GetPixels();
        uint64_t version = t.version();
        LogCapture log;
        EXPECT_FALSE(t.LoadImage(c.bytes.data(), c.bytes.size(), "Import/player.jpg")) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
        EXPECT_TRUE(log.Contains("Import/player.jpg")) << c.name;
        EXPECT_TRUE(log.Contains(c.says)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].second);
        EXPECT_EQ(t.width(), 3) << c.name;
        EXPECT_EQ(t.GetPixels(), before) << c.name;
        EXPECT_EQ(t.version(), version) << c.name;
    }
}

// Every cut of a small PNG and JPEG either loads a picture of the right size or is refused;
// none reads or writes outside its buffers (the sanitizer build checks).
TEST(ImageDecode, EveryCutOfASmallFileIsHandled) {
    SDL_Surface* s = MakeSurface(9, 7, SDL_PIXELFORMAT_RGB24, Pattern);
    const std::vector<std::vector<uint8_t>> files = {TinyPng(), Encode(s, true)};
    SDL_FreeSurface(s);
    for (const auto& file : files) {
        for (size_t n = 0; n < file.size(); ++n) {
            std::vector<uint8_t> part(file.begin(), file.begin() + long(n));  // its own buffer: overreads show
            Texture t(1, 1);
            LogCapture log;
            if (t.LoadImage(part.data(), part.size(), "cut")) {
                EXPECT_GE(t.width(), 5) << n;
            } else {
                EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << n;
            }
        }
    }
}
