#pragma once
// One object template by resource path, loaded the first time somebody asks for it.
#include <memory>
#include <string>
#include "engine/core/GameObject.h"

namespace Tumblewick {

class PrefabEntry {
public:
    explicit PrefabEntry(std::string path) : resoucePath(std::move(path)) {}

    // The loaded template; empty until the first successful load.
    std::shared_ptr<engine::GameObject> _prefab;
    std::string resoucePath;

    // The template, loading it on first use. Null when the resource is missing; the load is
    // then tried again on the next request.
    engine::GameObject* GetPrefab();
};

}  // namespace Tumblewick
