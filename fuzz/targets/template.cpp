// Templates (engine/resources/TemplateLoader): built from text with the game's components, its
// layers and the shipped resources (a template may extend a shipped one), and copied as
// Instantiate copies them.
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!fuzz::BootEngineOnce()) fuzz::Broken("the engine did not boot");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    fuzz::OnReaderStack([&] {
        std::string error;
        auto prototype = engine::TemplateLoader::Build(text, "Fuzz/Template", &error);
        if (!prototype) {
            if (error.empty()) fuzz::Broken("a template failed without a reason");
            return;
        }
        engine::GameObject* copy = engine::ComponentRegistry::CloneTree(*prototype);
        if (!copy) fuzz::Broken("a built template does not copy");
        engine::DestroyPrototype(copy);
    });
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
