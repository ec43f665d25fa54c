// Sound definitions (".sfx.json", engine/audio/SoundSynth): parsed and rendered as at load.
#include <cmath>
#include "FuzzSupport.h"
#include "engine/audio/SoundSynth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SoundSynth::Definition def;
    // Refusing a definition is a valid outcome; Render runs only on one that Parse accepted.
    if (!engine::SoundSynth::Parse(fuzz::Text(data, size), "Fuzz/Sound", def)) return 0;
    const std::vector<float> samples = engine::SoundSynth::Render(def);
    const long expected = engine::SoundSynth::SampleCount(def.duration);
    if (static_cast<long>(samples.size()) != expected) fuzz::Broken("the clip has the wrong number of samples");
    // Written as a negated comparison so that NaN is caught too: fabs(NaN) <= 1 is false and gets
    // reported, while a plain test for > 1 would let it pass.
    for (float v : samples)
        if (!(std::fabs(v) <= 1.0f)) fuzz::Broken("a sample lies outside [-1, 1]");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
