// Pictures (PNG and JPEG, engine/render/Texture): decoded as a texture; a picture that decodes
// encodes to PNG and decodes back to the same pixels.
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
    const std::vector<uint8_t> png = texture.EncodePNG();
    if (png.empty()) fuzz::Broken("a decoded picture does not encode");
    engine::Texture again(1, 1);
    if (!again.LoadImage(png.data(), png.size(), "Fuzz/Picture.png")) fuzz::Broken("the encoded PNG does not decode");
    if (again.width() != texture.width() || again.height() != texture.height() || again.GetPixels() != texture.GetPixels())
        fuzz::Broken("the encoded PNG decodes to other pixels");
    return 0;
}
