// The toolkit's components as content uses them: created by registry name and configured
// from prefab fields, including references to other prefabs.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/AutoDestroy.h"
#include "game/toolkit/EscapeDetector.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Creates each listed component by its registered name, then loads a prefab whose parts depend on
// each other and checks what they did after one frame. The first half catches a name that content
// could not use. The second follows settings from JSON text into fields, through a reference to
// another prefab, and on to a copy between two components.
class RegistryNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RegistryNameTest, AssetsCanCreateItByName) {
    auto component = ComponentRegistry::Create(GetParam());
    ASSERT_NE(component, nullptr);
    // Reading the name back catches an entry that is registered under one name but creates a
    // different type.
    EXPECT_STREQ(component->typeName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Toolkit, RegistryNameTest,
    ::testing::Values("AnimatorPlayState", "AutoDestroy", "BlankBehaviour", "BoxColliderFitter",
                      "CapsuleColliderFitter", "CircleColliderFitter", "CollisionCallback2D",
                      "ComponentFieldClone", "ContentDimensionChangeCallBack",
                      "ContentPositionChangeCallBack", "ContentRotationChangeCallBack",
                      "ContentScaleChangeCallBack", "DebugView", "EscapeDetector", "KeepAliveView",
                      "PersistentObject", "PolygonToMesh", "Popup", "RectCloneSize",
                      "SequenceAction", "SetCenterOfMass", "ShowFps", "SortingLayerKeeper",
                      "TransformScaleByCanvas", "TransformUpdater", "TriggerCallback2D",
                      "TweenAction", "TweenActionFixedStep", "Animator"));

class ToolkitAssetTest : public AssetTest {};

TEST_F(ToolkitAssetTest, PrefabSettingsAndReferencesReachTheComponents) {
    Write("Parts/Gem", R"({"name": "Gem", "components": [{"type": "AutoDestroy",
                                                          "fields": {"duration": 7}}]})");
    // Both prefabs are written before the load, since the board refers to the gem. In the clone
    // entry the empty "from" leads to the board itself, and the variable without a "to" keeps its
    // name, so 4 travels from the board's detector to Back's.
    Write("Level/Board", R"({
      "name": "Board",
      "components": [{"type": "EscapeDetector", "fields": {"invokeOrder": 4}}],
      "children": [
        {"name": "Slot", "transform": {"position": [2, 3, 0], "scale": [2, 2, 1]},
         "components": [{"type": "TransformUpdater",
                         "fields": {"template": "@Parts/Gem", "UpdateScale": true}}]},
        {"name": "Back", "components": [{"type": "EscapeDetector"}]},
        {"name": "Cloner", "components": [{"type": "ComponentFieldClone", "fields": {
           "clonesInfo": [{"from": "", "fromComponent": "EscapeDetector",
                           "to": "Back", "toComponent": "EscapeDetector",
                           "variables": [{"from": "invokeOrder"}]}]}}]}]
    })");
    GameObject* board = Instantiate(Resources::LoadPrefab("Level/Board"));
    // A failed load prints the first logged error, which usually names the cause.
    ASSERT_NE(board, nullptr) << (Debug::errors().empty() ? "" : Debug::errors()[0]);
    Frames(1);

    // The replacement is found under the old name and keeps the scale of 2, so both were handed
    // over to the gem.
    Transform* slot = board->transform()->Find("Slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->localScale(), Vector3(2, 2, 1));
    ASSERT_NE(slot->GetComponent<AutoDestroy>(), nullptr) << "the placeholder became a Gem";
    // Seven seconds is far longer than the single frame run, so the gem is still there to be
    // inspected.
    EXPECT_FLOAT_EQ(slot->GetComponent<AutoDestroy>()->duration, 7.0f);
    EXPECT_EQ(board->transform()->Find("Back")->GetComponent<EscapeDetector>()->invokeOrder, 4);
    EXPECT_TRUE(Debug::errors().empty());
}
}  // namespace
