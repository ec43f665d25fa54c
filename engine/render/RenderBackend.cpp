/*
 * Makes backend owner tokens by counting up from one, so none is null.
 */
#include "engine/render/RenderBackend.h"
#include <cstdint>

namespace engine {

const void* NewBackendOwnerToken() {
    static uintptr_t next = 0;
    return reinterpret_cast<const void*>(++next);
}

}  // namespace engine
