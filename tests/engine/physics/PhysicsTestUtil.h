/*
 * Gives each physics test a harness `h` that steps the world, free functions that put ready-made
 * objects into the scene, and a component that keeps the events sent to it. A test builds objects,
 * advances time through `h`, then reads transforms, bodies or the recorder's lists. The builders
 * return plain pointers and keep no state of their own. Objects made before `h.Restart()` have to
 * be built again afterwards, as the joint tests do.
 */
#pragma once
// Small scene builders and an event recorder shared by the physics tests.
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Harness.h"

namespace physics_test {

using namespace engine;

// Records every physics event it receives, plus an optional hook run on each.
class Recorder : public Component {
public:
    std::vector<Collision2D> begins, ends;
    std::vector<Trigger2D> enters, exits;
    // Held as Ref because a broken joint is gone by the end of its frame; the entry stays, so the
    // list's size still counts the break.
    std::vector<Ref<Joint2D>> breaks;
    std::function<void(const Collision2D&)> onBegin;
    std::function<void(const Trigger2D&)> onEnter;
    std::function<void(Joint2D&)> onBreak;
    void OnContactBegin(const Collision2D& c) override {
        // Stored before the hook runs, so a hook already finds its own event at the back of the
        // list.
        begins.push_back(c);
        if (onBegin) onBegin(c);
    }
    void OnContactEnd(const Collision2D& c) override { ends.push_back(c); }
    void OnTriggerEntered(const Trigger2D& t) override {
        enters.push_back(t);
        if (onEnter) onEnter(t);
    }
    void OnTriggerExited(const Trigger2D& t) override { exits.push_back(t); }
    void OnJointBroken(Joint2D& j) override {
        breaks.emplace_back(&j);
        if (onBreak) onBreak(j);
    }
    // Forgets the recorded events but leaves the hooks installed.
    void Clear() {
        begins.clear();
        ends.clear();
        enters.clear();
        exits.clear();
        breaks.clear();
    }
};

// A wide static ground whose top is at y = 0.
inline GameObject* Ground(float width = 40, const std::string& name = "Ground") {
    GameObject* g = CreateObject(name);
    g->transform()->SetPosition(Vec2{0, -0.5f});
    g->AddComponent<BoxCollider2D>()->SetSize({width, 1});
    return g;
}

inline GameObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                       RigidbodyType2D type = RigidbodyType2D::Dynamic, GameObject* parent = nullptr) {
    GameObject* g = CreateObject(name, parent);
    // This is the world position, even when a parent is given.
    g->transform()->SetPosition(pos);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
}

inline GameObject* Ball(const std::string& name, Vec2 pos, float radius = 0.5f,
                        RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* g = CreateObject(name);
    g->transform()->SetPosition(pos);
    g->AddComponent<Rigidbody2D>()->SetBodyType(type);
    g->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return g;
}

// Looks on the object itself only, so it gives null for Ground, which has a collider but no
// Rigidbody2D.
inline Rigidbody2D* Body(GameObject* g) { return g->GetComponent<Rigidbody2D>(); }

class PhysicsTest : public ::testing::Test {
protected:
    engine::test::Harness h;
};

}  // namespace physics_test
