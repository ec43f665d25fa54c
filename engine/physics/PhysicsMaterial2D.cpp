/*
 * Holds friction and bounciness for colliders and loads them from JSON. Both setters and FromJson
 * refuse negative and non-finite values, and a loader registered during static initialisation
 * connects FromJson to Resources.
 */
#include "engine/physics/PhysicsMaterial2D.h"
#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

PhysicsMaterial2D::PhysicsMaterial2D(float friction, float bounciness) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

// A refused value leaves the previous friction in place.
void PhysicsMaterial2D::SetFriction(float f) {
    if (!std::isfinite(f) || f < 0) {
        Log::Warning("PhysicsMaterial2D: friction must be finite and >= 0; refused");
        return;
    }
    friction_ = f;
}

void PhysicsMaterial2D::SetBounciness(float b) {
    if (!std::isfinite(b) || b < 0) {
        Log::Warning("PhysicsMaterial2D: bounciness must be finite and >= 0; refused");
        return;
    }
    bounciness_ = b;
}

// One shared instance, built on first use and const because all callers see the same object.
const PhysicsMaterial2D& PhysicsMaterial2D::Default() {
    static const PhysicsMaterial2D m;
    return m;
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::FromJson(const std::string& text, const std::string& name) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Physics material " + name + ": not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<PhysicsMaterial2D>();
    // Both keys are optional; a missing one keeps the default, but a bad one rejects the whole
    // material.
    for (const char* key : {"friction", "bounciness"}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        if (!it->is_number()) {
            Log::Error("Physics material " + name + ": \"" + key + "\" must be a number");
            return nullptr;
        }
        float v = it->get<float>();
        // Checked after narrowing to float, since a number such as 1e39 fits a double but not a
        // float.
        if (!std::isfinite(v) || v < 0) {
            Log::Error("Physics material " + name + ": \"" + key + "\" must be finite and >= 0");
            return nullptr;
        }
        // The first letter tells the two keys apart, so another key starting with f would need a
        // different test.
        if (key[0] == 'f') m->friction_ = v;
        else m->bounciness_ = v;
    }
    return m;
}

namespace {
[[maybe_unused]] const bool materialLoaderAtStart = [] {
    Resources::RegisterLoader<PhysicsMaterial2D>(
        "physics material", {".physicsmaterial.json"}, [](const std::string& file, const std::string& path) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // An unopened file is caught here. An empty one passes and is refused by FromJson as
            // invalid JSON.
            if (!in) {
                Log::Error("Could not read physics material " + file);
                return std::shared_ptr<PhysicsMaterial2D>();
            }
            return PhysicsMaterial2D::FromJson(text.str(), path);
        });
    return true;
}();
}  // namespace

}  // namespace engine
