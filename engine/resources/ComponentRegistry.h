#pragma once
// The component registry: every component class that templates may name, or that Instantiate
// may copy, registers its type name, a factory and its ordered fields once.
//
// In the class (the fields may be private):
//   class HumanController : public BaseObjectController {
//   public:
//       TW_COMPONENT_DERIVED(HumanController, BaseObjectController, characterType, speedMove, head)
//       ...
//       CharacterType characterType = CharacterType::Tomato;
//       float speedMove = 2;
//       Ref<GameObject> head;                    // "@Body/Head" in a template
//       std::shared_ptr<AudioClip> hitSound;     // "Sounds/Hit" in a template
//   };
// In the class's .cpp, at namespace scope:
//   TW_REGISTER_COMPONENT(HumanController)
//
// TW_COMPONENT(Type, fields...) is the same without a base; a class that needs renamed keys
// or getter/setter properties writes DescribeFields by hand (see engine/serial/Fields.h) and
// adds TW_COMPONENT_NAME(Type) for its type name. Field value types: everything Fields.h
// supports, plus Ref<T> (an object, Transform, component or interface inside the same copy)
// and std::shared_ptr<Asset> (any type with a resource loader).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>
#include "engine/core/Component.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/serial/Fields.h"

namespace engine {

class GameObject;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    const FieldList* fields = nullptr;
    // The component as the registered class (the field list's owner type).
    void* (*toOwner)(Component*) = nullptr;
    const void* (*toOwnerConst)(const Component*) = nullptr;
};

class ComponentRegistry {
public:
    template <typename T>
    static bool Register(std::string name = {}) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        ComponentType t;
        t.fields = &FieldsOf<T>();
        t.name = name.empty() ? t.fields->typeName() : std::move(name);
        t.type = typeid(T);
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        t.toOwner = [](Component* c) -> void* { return static_cast<T*>(c); };
        t.toOwnerConst = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
        return Add(std::move(t));
    }
    static bool Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registration of a component's own (most derived) class, or null.
    static const ComponentType* Of(const Component& c);
    // Every registration, in registration order.
    static std::vector<const ComponentType*> All();

    // Builds a detached, inactive copy (prototype) of source's tree: objects with their
    // name, tag, layer, active flag and local pose, every registered component with its
    // enabled flag and field values. Refs that point into the source tree point into the copy;
    // other refs are kept. An unregistered component is left out with a log line.
    // No hooks run. This is the function Instantiate uses.
    static GameObject* CloneTree(const GameObject& source);
    // Several trees copied together, so refs between them are remapped too (scene loading).
    static std::vector<GameObject*> CloneTrees(const std::vector<const GameObject*>& sources);

    // Installs CloneTree as the core's copy function (done at boot and at start-up).
    static void Install();
};

}  // namespace engine

#define TW_COMPONENT_NAME(Type) \
    const char* TypeName() const override { return #Type; }

#define TW_COMPONENT(Type, ...)  \
    TW_COMPONENT_NAME(Type)      \
    TW_FIELDS(Type, __VA_ARGS__)

#define TW_COMPONENT_DERIVED(Type, BaseType, ...) \
    TW_COMPONENT_NAME(Type)                       \
    TW_FIELDS_DERIVED(Type, BaseType, __VA_ARGS__)

#define TW_REGISTER_CONCAT2_(a, b) a##b
#define TW_REGISTER_CONCAT_(a, b) TW_REGISTER_CONCAT2_(a, b)
// Registers under the field list's type name (the class name as written in TW_COMPONENT).
#define TW_REGISTER_COMPONENT(Type)                                                       \
    [[maybe_unused]] static const bool TW_REGISTER_CONCAT_(twComponentRegistered_, __COUNTER__) = \
        ::engine::ComponentRegistry::Register<Type>();
// Registers under an explicit name.
#define TW_REGISTER_COMPONENT_AS(Type, name)                                              \
    [[maybe_unused]] static const bool TW_REGISTER_CONCAT_(twComponentRegistered_, __COUNTER__) = \
        ::engine::ComponentRegistry::Register<Type>(name);
