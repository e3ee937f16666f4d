// ObjectPool: reuse per template, destruction of foreign objects, forgetting destroyed
// instances, and the refusals that must not crash.
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// The fixture stands in for the asset layer: each new instance goes through CopyOf, so
// `instantiated` tells a new instance from a reused one.
class ObjectPoolTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ObjectPool::SetInstantiator(
            [this](GameObject* original, Transform* parent) { return CopyOf(*original, parent); });
        // ExpectOneErrorNaming counts all logged errors, so each test has to start with none.
        Debug::Clear();
        // A place away from the origin, so that a copy put back at the template's placement
        // differs from one merely reset to zero.
        coin->transform()->SetLocalPosition({1, 2, 0});
        coin->SetActive(false);  // templates are often hidden; spawned copies must not be
    }
    void TearDown() override {
        // The instantiator holds a pointer to this fixture and must not stay in the pool after the
        // test.
        ObjectPool::SetInstantiator(nullptr);
        SceneTest::TearDown();
    }

    // What the asset layer will do, reduced to name, placement and active flag.
    GameObject* CopyOf(const GameObject& original, Transform* parent) {
        ++instantiated;
        GameObject* copy = GameObject::Create(original.name() + "(Clone)", parent);
        copy->transform()->SetLocalPosition(original.transform()->localPosition());
        // The copy takes over the hidden state of the template, so it is Spawn that has to
        // activate it.
        copy->SetActive(original.activeSelf());
        return copy;
    }

    // The templates belong to the fixture and live until it is destroyed, which is after TearDown.
    std::unique_ptr<GameObject> coin = GameObject::CreateDetached("Coin");
    std::unique_ptr<GameObject> gem = GameObject::CreateDetached("Gem");
    int instantiated = 0;
};

// A failed ASSERT leaves only this helper, not the test, and skips the Clear; the errors then also
// count in the next call.
void ExpectOneErrorNaming(const std::string& text) {
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find(text), std::string::npos) << Debug::errors()[0];
    Debug::Clear();
}
}  // namespace

TEST_F(ObjectPoolTest, SpawnMakesAnActiveInstanceUnderTheParent) {
    GameObject* counter = GameObject::Create("Counter");
    GameObject* spawned = ObjectPool::Spawn(coin.get(), counter->transform());

    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform()->parent(), counter->transform());
    EXPECT_EQ(spawned->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(instantiated, 1);
}

TEST_F(ObjectPoolTest, DespawnedInstanceIsReusedUnderTheNewParentAtTheTemplatePlacement) {
    GameObject* first = ObjectPool::Spawn(coin.get(), GameObject::Create("A")->transform());
    // Leaves the instance moved and scaled, so that a reuse without a reset would show.
    first->transform()->SetLocalPosition({9, 9, 0});
    first->transform()->SetLocalScale({3, 3, 3});
    ObjectPool::Despawn(first);
    EXPECT_FALSE(first->activeSelf());

    GameObject* b = GameObject::Create("B");
    GameObject* again = ObjectPool::Spawn(coin.get(), b->transform());

    EXPECT_EQ(again, first);
    EXPECT_EQ(instantiated, 1);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->parent(), b->transform());
    EXPECT_EQ(again->transform()->localPosition(), Vector3(1, 2, 0));
    // CopyOf does not run for a reused instance, so the pool itself has restored the placement and
    // scale.
    EXPECT_EQ(again->transform()->localScale(), Vector3::one());
}

TEST_F(ObjectPoolTest, InstancesAreReusedOnlyForTheirOwnTemplate) {
    // Leaves an idle coin behind, which a pool that ignored the template would hand out as the
    // gem.
    ObjectPool::Despawn(ObjectPool::Spawn(coin.get()));
    GameObject* spawnedGem = ObjectPool::Spawn(gem.get());

    EXPECT_EQ(spawnedGem->name(), "Gem(Clone)");
    EXPECT_EQ(instantiated, 2);
}

TEST_F(ObjectPoolTest, DespawningTwiceDoesNotHandTheSameInstanceOutTwice) {
    GameObject* first = ObjectPool::Spawn(coin.get());
    ObjectPool::Despawn(first);
    // Were the instance stored twice, the two spawns below would both return it. Three spawns with
    // one reuse make 2 instantiations.
    ObjectPool::Despawn(first);

    GameObject* a = ObjectPool::Spawn(coin.get());
    GameObject* b = ObjectPool::Spawn(coin.get());
    EXPECT_NE(a, b);
    EXPECT_EQ(instantiated, 2);
}

TEST_F(ObjectPoolTest, DespawningAnObjectNotFromThePoolDestroysIt) {
    // A Ref turns false once its object is destroyed, where a plain pointer could not be tested
    // after the frame.
    Ref<GameObject> level = GameObject::Create("Level3");
    ObjectPool::Despawn(level);
    EXPECT_TRUE(level);  // destruction waits for the end of the frame
    Frames(1);

    EXPECT_FALSE(level);
    ObjectPool::Spawn(coin.get());
    // Only the coin was made by the instantiator, so the level was not kept as an idle instance.
    EXPECT_EQ(instantiated, 1);
}

TEST_F(ObjectPoolTest, DestroyedInstancesAreForgotten) {
    GameObject* level = GameObject::Create("Level");
    GameObject* idle = ObjectPool::Spawn(coin.get(), level->transform());
    ObjectPool::Spawn(coin.get(), level->transform());  // destroyed while in use
    ObjectPool::Despawn(idle);
    Object::Destroy(level);
    Frames(1);

    Ref<GameObject> fresh = ObjectPool::Spawn(coin.get());
    EXPECT_TRUE(fresh);
    // Two coins before the level was destroyed and a new one after it. A count of 2 would mean
    // that the pool still handed out the idle coin.
    EXPECT_EQ(instantiated, 3);
}

TEST_F(ObjectPoolTest, SpawnAtAPlaceSetsWorldPositionAndRotation) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    Quaternion turned = Quaternion::Euler(0, 0, 90);

    GameObject* spawned = ObjectPool::Spawn(coin.get(), {3, 4, 0}, turned, parent->transform());

    EXPECT_EQ(spawned->transform()->position(), Vector3(3, 4, 0));
    // The place is in world space and replaces the template's own: 3 under a parent at 10 is -7
    // locally.
    EXPECT_EQ(spawned->transform()->localPosition(), Vector3(-7, 4, 0));
    EXPECT_EQ(spawned->transform()->rotation(), turned);
}

TEST_F(ObjectPoolTest, RefusedSpawnsReturnNullAndNameTheTemplate) {
    struct Case {
        const char* what;
        ObjectPool::Instantiator instantiator;
        std::string error;
    };
    const Case cases[] = {
        {"no instantiator", nullptr, "'Coin': no instantiator"},
        {"returns null", [](GameObject*, Transform*) -> GameObject* { return nullptr; },
         "'Coin': the instantiator returned nothing"},
        {"throws", [](GameObject*, Transform*) -> GameObject* { throw std::runtime_error("bad"); },
         "'Coin': bad"},
    };
    // This test has no coin to reuse, so every Spawn depends on the instantiator. An exception
    // must not escape from Spawn; its text ends up in the error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectPool::SetInstantiator(c.instantiator);
        EXPECT_EQ(ObjectPool::Spawn(coin.get()), nullptr);
        ExpectOneErrorNaming(c.error);
    }
}

TEST_F(ObjectPoolTest, NullArgumentsAreLoggedErrors) {
    // The parent is valid, so the null template is the only reason for the refusal.
    EXPECT_EQ(ObjectPool::Spawn(nullptr, GameObject::Create("Parent")->transform()), nullptr);
    ExpectOneErrorNaming("null template");
    ObjectPool::Despawn(nullptr);
    ExpectOneErrorNaming("null object");
}
