#pragma once
// Helpers shared by the effect tests: templates built from text, and pool membership.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "game/core/pool/PoolMember.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateLoader.h"

namespace effecttest {

// A template built from JSON text under "Tests/<name>" (a build failure fails the test).
inline std::shared_ptr<engine::GameObject> Build(const std::string& text, const std::string& name) {
    auto prefab = engine::TemplateLoader::Build(text, "Tests/" + name);
    EXPECT_TRUE(prefab) << text;
    return prefab;
}

// True while a pooled copy is parked in its pool.
inline bool InPool(engine::GameObject* copy) {
    auto* m = copy->GetComponent<Tumblewick::PoolMember>();
    return m && m->isInPool;
}

}  // namespace effecttest
