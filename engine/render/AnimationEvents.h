#pragma once
// Named no-argument methods that animation events call. Each component class registers its
// methods once, typically from a static initialiser next to the class:
//
//   static const bool registered = [] {
//       AnimationEvents::Register<BowController>("SpawnArrow", &BowController::SpawnArrow);
//       return true;
//   }();
//
// When an event fires, every enabled component on the animator's object whose class (or a
// base class) registered that name is called once, in component order. A class's own
// registration wins over a base class's; a method that throws is logged with its object's
// name and the others still run.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class AnimationEvents {
public:
    template <typename T>
    static void Register(const std::string& name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "animation events call component methods");
        Add(name, typeid(T),
            [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }
    template <typename T>
    static void Register(const std::string& name, void (T::*method)() const) {
        static_assert(std::is_base_of_v<Component, T>, "animation events call component methods");
        Add(name, typeid(T),
            [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [method](Component& c) { (static_cast<const T&>(c).*method)(); });
    }

    // Calls the method named name on every enabled component of object that registered it.
    // Returns how many were called.
    static int Send(GameObject& object, const std::string& name);
    // Some class registered the name.
    static bool IsRegistered(const std::string& name);
    // Removes every registration of the name (tests).
    static void Unregister(const std::string& name);

private:
    using Matches = bool (*)(Component&);
    using Call = std::function<void(Component&)>;
    // Registering the same name for the same class again replaces the method.
    static void Add(const std::string& name, std::type_index type, Matches matches, Call call);
};

}  // namespace engine
