// Animator controllers ("*.controller.json", engine/render/AnimatorController): parsed, with the
// clips their states name loaded from the shipped resources.
#include "FuzzSupport.h"
#include "engine/render/AnimatorController.h"

// The resource root and the clip loader are set up here, before the first input, because parsing a
// controller loads the clips its states name.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::UseShippedResources();
    engine::AnimationClip::RegisterLoader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto controller = engine::AnimatorController::Parse(fuzz::Text(data, size), "Fuzz/Controller");
    if (!controller) return 0;
    const int states = static_cast<int>(controller->states().size());
    // An accepted controller must have at least one state, and its default must be an index into
    // the list.
    if (states == 0 || controller->defaultState() < 0 || controller->defaultState() >= states)
        fuzz::Broken("a controller without a valid default state was accepted");
    const int parameters = static_cast<int>(controller->parameters().size());
    for (const engine::AnimatorTransition& t : controller->transitions()) {
        // Both ends must be real state indexes, while parameter may also be -1. With 2 states and
        // 1 parameter, from and to may be 0 or 1, and parameter -1 or 0.
        if (t.from < 0 || t.from >= states || t.to < 0 || t.to >= states || t.parameter < -1 || t.parameter >= parameters)
            fuzz::Broken("a transition names a state or parameter that is not there");
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
