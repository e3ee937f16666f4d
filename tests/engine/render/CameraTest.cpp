// Camera: screen ↔ world conversions at the game's aspect ratios, and which camera is main.
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace {

// Checks that a camera converts between screen pixels and world positions in both directions, and
// that Camera::main picks the right camera as cameras are added, moved, disabled and hidden. Each
// View gives a screen size in pixels, half the visible height in world units and a camera
// position. The projection tests set the screen size on the static RenderSystem, add a camera and
// compare its answers with edges worked out from the View. The tests for the main camera need no
// View and build small scenes instead.
struct View {
    int width;
    int height;
    float size;
    Vector3 position;
};

class CameraProjection : public RenderTest, public ::testing::WithParamInterface<View> {};

// Between 2048 and 4096 neighbouring floats are about 0.00024 apart, so on the tallest screens the
// tolerance leaves room for only about four rounding steps.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_P(CameraProjection, ScreenAndWorldRoundTrip) {
    const View& view = GetParam();
    RenderSystem::SetScreenSize(view.width, view.height);
    Camera* camera = AddCamera(view.size, view.position);
    float w = static_cast<float>(view.width);
    float h = static_cast<float>(view.height);
    // Besides the corners and an inner point, one point lies off the screen, at x = -50 and 20
    // pixels beyond the height, so a conversion that clamps to the screen fails. The differing z
    // values must come back as well.
    for (Vector3 screen : {Vector3(0, 0, 10), Vector3(w, h, 0), Vector3(w * 0.3f, h * 0.8f, 5),
                           Vector3(-50, h + 20, 1)}) {
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
    }
}

TEST_P(CameraProjection, ScreenEdgesAreTheViewEdges) {
    const View& view = GetParam();
    RenderSystem::SetScreenSize(view.width, view.height);
    Camera* camera = AddCamera(view.size, view.position);
    // The size covers half the height and the width follows from the aspect: 5 on a 1080 by 1920
    // screen gives 5 * 1080 / 1920 = 2.8125 units to each side.
    float halfWidth = view.size * view.width / static_cast<float>(view.height);
    Vector3 c = view.position;
    // Screen z is the distance in front of the camera, so the screen centre at 10 seen from a
    // camera at z -10 lands on world z 0.
    ExpectNear(camera->ScreenToWorldPoint({view.width * 0.5f, view.height * 0.5f, 10}),
               {c.x, c.y, c.z + 10});
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {c.x - halfWidth, c.y - view.size, c.z});
    ExpectNear(camera->ScreenToWorldPoint(
                   {static_cast<float>(view.width), static_cast<float>(view.height), 0}),
               {c.x + halfWidth, c.y + view.size, c.z});
    ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.75f, 0}),
               camera->ScreenToWorldPoint({view.width * 0.25f, view.height * 0.75f, 0}));
    // For 1920 pixels and size 5 this is 1920 / 10 = 192 pixels per unit.
    EXPECT_NEAR(camera->pixelsPerUnit(), view.height / (2.0f * view.size), 1e-4f);
}

// Three aspect ratios, 9:16, 9:20 and 3:4, each appear with two sizes; the off-centre positions
// catch a conversion that forgets the camera's place.
INSTANTIATE_TEST_SUITE_P(AspectsAndSizes, CameraProjection,
                         ::testing::Values(View{1080, 1920, 5.0f, {0, 0, -10}},
                                           View{1080, 2400, 6.25f, {1.5f, -2, -10}},
                                           View{1536, 2048, 5.0f, {0, 0, -10}},
                                           View{1080, 1920, 2.66f, {-3, 4, -10}},
                                           View{1080, 2400, 9.4f, {0.25f, 1.75f, -10}},
                                           View{1536, 2048, 3.2f, {10, -10, -5}}));

using CameraTest = RenderTest;

TEST_F(CameraTest, MainIsTheTaggedOneElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = AddCamera(5, {}, "Untagged");
    EXPECT_EQ(Camera::main(), first);
    // Added second and still chosen, so the tag outranks the order.
    Camera* tagged = AddCamera(5, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabled again first, so that the inactive object is the only reason for the next change.
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}

// Among equals the scene order decides, not the order the cameras were made in, and a
// tagged camera outside the scenes or under an inactive parent never counts.
TEST_F(CameraTest, MainAmongSeveralFollowsSceneOrderAndSkipsUnreachableCameras) {
    GameObject* rig = GameObject::Create("Rig");
    auto cameraUnder = [](Transform* parent, const std::string& tag) {
        GameObject* object = GameObject::Create("Camera", parent);
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    };
    Camera* later = cameraUnder(rig->transform(), "Untagged");
    Camera* earlier = cameraUnder(rig->transform(), "Untagged");
    // Creation order and sibling order now disagree, which shows which of the two decides.
    earlier->transform()->SetAsFirstSibling();
    EXPECT_EQ(Camera::main(), earlier);

    Camera* taggedLater = cameraUnder(rig->transform(), "MainCamera");
    Camera* taggedEarlier = cameraUnder(rig->transform(), "MainCamera");
    // The children are now earlier, taggedEarlier, later, taggedLater: ahead of the other tagged
    // camera but not first of all.
    taggedEarlier->transform()->SetSiblingIndex(1);
    EXPECT_EQ(Camera::main(), taggedEarlier);
    // With both tagged cameras off, the only enabled ones left with the tag are the two made
    // below, which must not count.
    taggedEarlier->SetEnabled(false);
    taggedLater->SetEnabled(false);

    auto detached = GameObject::CreateDetached("Detached");
    detached->SetTag("MainCamera");
    detached->AddComponent<Camera>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    cameraUnder(hidden->transform(), "MainCamera");
    EXPECT_EQ(Camera::main(), earlier);
    // The choice does not depend on a second untagged camera being there.
    later->SetEnabled(false);
    EXPECT_EQ(Camera::main(), earlier);
}

}  // namespace
