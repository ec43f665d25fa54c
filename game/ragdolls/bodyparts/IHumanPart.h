#pragma once
// A part of a ragdoll human: the human registers itself with each of its parts when it is built.

namespace Tumblewick {

class HumanController;

class IHumanPart {
public:
    virtual ~IHumanPart() = default;

    virtual void Register(HumanController* human) = 0;
};

}  // namespace Tumblewick
