// Animation clips ("*.anim.json", engine/render/AnimationClip): parsed, and every track
// sampled before, across and after its keys.
#include <cmath>
#include "FuzzSupport.h"
#include "engine/render/AnimationClip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip = engine::AnimationClip::Parse(fuzz::Text(data, size), "Fuzz/Clip");
    if (!clip) return 0;
    const float length = clip->length();
    // Checked before sampling, because the times below are computed from the length.
    if (!std::isfinite(length) || length < 0) fuzz::Broken("the clip has a bad length");
    // For a length of 2 these are -1, 0, 0.5, 1, 2 and 3: one before the start, one past the end,
    // the rest within the clip.
    const float times[] = {-1.0f, 0.0f, length * 0.25f, length * 0.5f, length, length + 1.0f};
    for (const engine::AnimationTrack& track : clip->tracks()) {
        for (float t : times) {
            (void)track.KeyAt(t);
            // KeyAt is tried on every track, even one without keys; Evaluate only on number tracks
            // that have some.
            if (track.kind != engine::AnimationTrackKind::Number || track.keys.empty()) continue;
            float out[4] = {0, 0, 0, 0};
            track.Evaluate(t, out);
        }
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
