// A fresh world per test plus helpers that place colliders and read the error list.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneFixture.h"

// Adds an empty error list to the scene fixture's set-up and offers static helpers that build one
// object with one collider. Place creates the object, positions it and sets its layer; the
// collider helpers then add the component and size it, so a bad size goes through the same setters
// as a good one. Tests keep the returned pointers to change or compare colliders later.
class PhysicsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Runs after the base set-up so that anything logged there is not counted by tests that
        // expect an exact number of errors.
        Debug::Clear();
    }

    static BoxCollider2D* Box(const std::string& name, Vector2 center, Vector2 size,
                              int layer = 0) {
        GameObject* go = Place(name, center, layer);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    static CircleCollider2D* Circle(const std::string& name, Vector2 center, float radius) {
        auto* circle = Place(name, center, 0)->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }

    // The object stands at the origin, so points are also world positions until a test moves it.
    // An empty list is accepted for tests that set paths later.
    static PolygonCollider2D* Polygon(const std::string& name, std::vector<Vector2> points) {
        auto* polygon = Place(name, Vector2::zero(), 0)->AddComponent<PolygonCollider2D>();
        polygon->SetPoints(std::move(points));
        return polygon;
    }

    static GameObject* Place(const std::string& name, Vector2 position, int layer) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }

    // True if at least one entry contains the text. It says nothing about how many were logged, so
    // tests that care check the list's size as well.
    static bool LoggedError(const std::string& part) {
        for (const std::string& e : Debug::errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

// Expects two vectors to agree to within `tolerance` on both axes.
#define EXPECT_VEC_NEAR(actual, expected, tolerance)           \
    do {                                                       \
        Vector2 a_ = (actual), e_ = (expected);                \
        EXPECT_NEAR(a_.x, e_.x, tolerance) << #actual << ".x"; \
        EXPECT_NEAR(a_.y, e_.y, tolerance) << #actual << ".y"; \
    } while (0)
