#pragma once
// Objects that take a custom creature record from the mod editor when they are spawned with
// one chosen in the catalogue (humans take a human record, the shotgun a gun record).
#include <memory>
#include "game/core/data/DataMobFile.h"

namespace Tumblewick {

class IApplyMobData {
public:
    virtual ~IApplyMobData() = default;

    virtual void ApplyMobData(std::shared_ptr<DataMobFile> record) = 0;
};

}  // namespace Tumblewick
