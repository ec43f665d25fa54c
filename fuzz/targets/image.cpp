// Pictures (PNG and JPEG, engine/render/Texture): decoded as a texture; a picture that decodes
// (up to a million pixels) encodes to PNG and decodes back to the same pixels.
#include "FuzzSupport.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Texture texture(1, 1);
    if (!texture.LoadImage(data, size, "Fuzz/Picture")) {
        if (texture.width() != 1 || texture.height() != 1) fuzz::Broken("a failed decode changed the texture");
        return 0;
    }
    // The round trip costs time by the pixel: big pictures (a few bytes can claim millions of
    // pixels) are only decoded.
    if (static_cast<long>(texture.width()) * texture.height() > 1024 * 1024) return 0;
    const std::vector<uint8_t> png = texture.EncodePNG();
    if (png.empty()) fuzz::Broken("a decoded picture does not encode");
    engine::Texture again(1, 1);
    if (!again.LoadImage(png.data(), png.size(), "Fuzz/Picture.png")) fuzz::Broken("the encoded PNG does not decode");
    if (again.width() != texture.width() || again.height() != texture.height() || again.GetPixels() != texture.GetPixels())
        fuzz::Broken("the encoded PNG decodes to other pixels");
    return 0;
}
