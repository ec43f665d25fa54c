#pragma once
// The second ad network's wrapper: the base behaviour unchanged (nothing shown, nothing ready,
// the actions only kept).
#include "game/services/AdsNetworkBase.h"

namespace Tumblewick {

class AdmobNetworkStub final : public AdsNetworkBase {
public:
    AdmobNetworkStub() = default;
};

}  // namespace Tumblewick
