#pragma once
// Marks the objects whose direct children are saved with a map as part records of their own
// (humans, clothes and vehicles). It has no operations.

namespace Tumblewick {

class ISaveChildObjects {
public:
    virtual ~ISaveChildObjects() = default;
};

}  // namespace Tumblewick
