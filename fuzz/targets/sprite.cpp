// Vector sprites (".sprite.json", engine/render/VectorSprite): parsed and rasterised as at load.
#include "FuzzSupport.h"
#include "engine/render/VectorSprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

// The result is thrown away and nothing is compared: an input fails only if parsing or rasterising
// itself crashes, hangs or trips a runtime check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::RasterizeVectorSprite(std::string(fuzz::Text(data, size)), "Fuzz/Sprite");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
