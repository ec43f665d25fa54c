#pragma once
// The extra values an object keeps in a saved map, beside its pose, body and action states.
// Saving stores each value's text form in order; loading hands the texts back together with
// the object's whole saved record, after every object of the map exists, so an object can
// find its partners by saved name.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Tumblewick {

struct ModelObjectData;

// One saved value: a text, a single-precision number, a whole number or a switch.
using ParasValue = std::variant<std::string, float, int, bool>;
using ParasList = std::vector<ParasValue>;

class IParasObject {
public:
    virtual ~IParasObject() = default;

    // Nothing (no value) when the object keeps nothing extra.
    virtual std::optional<ParasList> GetParasObject() = 0;
    virtual void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& record) = 0;
};

}  // namespace Tumblewick
