#pragma once
// Marks the weapons that move by themselves once a human takes them (the magic book, the
// staff, the homing arrow): the human ties no hand joint to them (the staff excepted), drives
// them with AutoAttack, and lets go of them, and only of them, when it dies or is disabled.
// It has no operations.

namespace Tumblewick {

class IMagicWeapon {
public:
    virtual ~IMagicWeapon() = default;
};

}  // namespace Tumblewick
