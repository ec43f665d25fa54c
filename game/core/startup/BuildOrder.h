#pragma once
// The root builds its managers in a fixed order (a later one may use an earlier one, never the
// reverse). Each manager takes the next number of one counter as it is made, so the order can
// be read back from the managers themselves.
#include <cstdint>

namespace Tumblewick {

class BuildOrder {
public:
    // Larger for a manager made later.
    uint64_t buildNumber() const { return number_; }

protected:
    BuildOrder() : number_(++Last()) {}
    BuildOrder(const BuildOrder&) : number_(++Last()) {}
    BuildOrder& operator=(const BuildOrder&) { return *this; }
    ~BuildOrder() = default;

private:
    static uint64_t& Last() {
        static uint64_t last = 0;
        return last;
    }
    uint64_t number_;
};

}  // namespace Tumblewick
