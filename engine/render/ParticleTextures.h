#pragma once
// The built-in particle images, drawn procedurally once and shared by every system.
#include <memory>

namespace engine {

class Texture;

namespace ParticleTextures {

// A white glow: opaque in the middle, fading smoothly to nothing at the edge.
const std::shared_ptr<Texture>& Soft();
// A white disc with a one-texel anti-aliased rim.
const std::shared_ptr<Texture>& Flat();
// Drops both (engine shutdown; they are drawn again on next use).
void Release();

}  // namespace ParticleTextures
}  // namespace engine
