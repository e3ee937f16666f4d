// SkeletonFigure: skeleton views in the world are drawn as cartoon figures coloured by skin,
// posed by the current animation, shaped by their build, mirrored by the skeleton's scale and
// tinted by slots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/AssetPaths.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/assets/AssetFixture.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Puts skeleton figures into a scene from JSON written to a scratch asset root, builds frames with
// RenderSystem::BuildFrame and judges the figures by the positions, colours and number of the
// vertices in the draw list. The fixture's set-up has to load the shipped sprites, write the
// skeleton and add a main camera before a figure is made. A test then measures one frame, changes
// the skeleton, its skin or its animation state, and measures a new frame against the first. The
// second fixture reuses all this for figures whose looks are written as JSON next to the skeleton
// data.
constexpr const char* kHero = R"({
    "slots": [{"name": "body", "color": "#FFFFFF"}],
    "skins": ["default", "Skin1", "Skin2"],
    "animations": [{"name": "idle", "duration": 1.0}, {"name": "run", "duration": 0.8},
                   {"name": "win", "duration": 1.0}, {"name": "slide", "duration": 1.0}]})";

class SkeletonFigureTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The shipped sprites and layers, read from the shipped root before the scratch one.
        AssetPaths::SetRoot(savedRoot);
        // Both results are dropped: the calls are made for the loading they cause while the root
        // still points at the shipped assets. Made after the next switch of root, a first load
        // would look in the scratch directory instead.
        SpriteLibrary::Names();
        SortingLayers::names();
        AssetPaths::SetRoot(root.string());
        // Written after the switch to the scratch root, under the same name that AddFigure gives
        // as skeletonDataAsset.
        Write("Skeletons/Hero", kHero);
        GameObject* camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
    }

    // The fields are filled in before Initialize so that it starts with the wanted data, skin and
    // animation. The returned component is the handle through which a test later changes the
    // skeleton or the animation state.
    static SkeletonAnimation* AddFigure(const std::string& skin, const std::string& animation) {
        auto* figure = GameObject::Create("Hero")->AddComponent<SkeletonAnimation>();
        figure->skeletonDataAsset = "Skeletons/Hero";
        figure->initialSkinName = skin;
        figure->animationName = animation;
        figure->loop = true;
        figure->Initialize();
        return figure;
    }

    // Collects the vertices of the whole scene, which here are the figure's alone: the first test
    // sees an empty list once the figure is disabled. The result is a copy, so an earlier frame
    // can still be compared after later ones are built.
    static std::vector<DrawVertex> Vertices() {
        DrawList list;
        RenderSystem::BuildFrame(list);
        return list.vertices();
    }

    // Each vertex counts the same, however large the triangles around it, so the mean is good for
    // comparing poses of one figure but is not its centre of area. The list must not be empty,
    // because the sum is divided by its size.
    static float MeanX(const std::vector<DrawVertex>& vertices) {
        float sum = 0;
        for (const DrawVertex& v : vertices)
            sum += v.position.x;
        return sum / static_cast<float>(vertices.size());
    }
};

// Compares colours in draw order and ignores positions. Lists of different length count as
// different, so a skin that adds or drops parts differs even if the shared parts keep their
// colours.
bool SameColours(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].color == b[i].color)) return false;
    return true;
}

TEST_F(SkeletonFigureTest, FigureStandsOnItsTransform) {
    SkeletonAnimation* figure = AddFigure("Skin1", "idle");
    std::vector<DrawVertex> drawn = Vertices();
    ASSERT_FALSE(drawn.empty());
    // The start values lie far outside the screen, so the first vertex replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (const DrawVertex& v : drawn) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    // Feet at the origin (screen centre), 1.6 world units tall at 192 pixels per unit.
    EXPECT_NEAR(lowest, 960.0f, 4.0f);
    // 1.6 * 192 is 307.2 pixels, so heights from 295.2 to 319.2 pass; the slack leaves room for
    // outline and hair.
    EXPECT_NEAR(highest - lowest, 1.6f * 192.0f, 12.0f);
    figure->SetEnabled(false);
    EXPECT_TRUE(Vertices().empty());
}

TEST_F(SkeletonFigureTest, SkinsGetTheirOwnColours) {
    SkeletonAnimation* figure = AddFigure("Skin1", "idle");
    std::vector<DrawVertex> first = Vertices();
    // The skin is switched on the live skeleton without another Initialize, so the next frame has
    // to pick it up by itself.
    figure->skeleton().SetSkin("Skin2");
    EXPECT_FALSE(SameColours(first, Vertices()));
}

TEST_F(SkeletonFigureTest, PoseFollowsTheAnimationAndItsTime) {
    SkeletonAnimation* figure = AddFigure("Skin1", "run");
    std::vector<DrawVertex> start = Vertices();
    Frames(6);
    std::vector<DrawVertex> later = Vertices();
    // A pose may move vertices but not add or remove any; with equal counts the two means below
    // are taken over the same set of vertices.
    ASSERT_EQ(start.size(), later.size());
    EXPECT_NE(MeanX(start), MeanX(later));
    // Builds a new frame on each call and so measures the pose that is current at that moment.
    auto meanY = [] {
        float sum = 0;
        std::vector<DrawVertex> vertices = Vertices();
        for (const DrawVertex& v : vertices)
            sum += v.position.y;
        return sum / static_cast<float>(vertices.size());
    };
    // No frames are run between the two SetAnimation calls, so both poses are measured just as
    // they are set, and the gap comes from the pose rather than from elapsed time.
    figure->state().SetAnimation(0, "win", true);
    float armsUp = meanY();
    figure->state().SetAnimation(0, "idle", true);
    EXPECT_GT(armsUp, meanY() + 5.0f);
}

// Screen y grows upwards here, so the largest y is the top of the figure. An empty list gives
// -1e9, which fails the greater-than checks made with it.
float Highest(const std::vector<DrawVertex>& vertices) {
    float highest = -1e9f;
    for (const DrawVertex& v : vertices)
        highest = std::max(highest, v.position.y);
    return highest;
}

TEST_F(SkeletonFigureTest, SlideHoldsTheHandsAboveTheHeadAndWinJumps) {
    SkeletonAnimation* figure = AddFigure("Skin1", "idle");
    float standing = Highest(Vertices());
    // Slide is measured at once, while win below needs frames to run first, because its height
    // comes from a hop that builds up over time.
    figure->state().SetAnimation(0, "slide", true);
    EXPECT_GT(Highest(Vertices()), standing + 5.0f);  // the hands reach over the hair
    figure->state().SetAnimation(0, "win", true);
    Frames(13);  // near the top of the first hop
    EXPECT_GT(Highest(Vertices()), standing + 30.0f);
}

TEST_F(SkeletonFigureTest, NegativeScaleXMirrorsTheFigure) {
    SkeletonAnimation* figure = AddFigure("Skin1", "idle");
    float facingRight = MeanX(Vertices());
    figure->skeleton().scaleX = -1.0f;
    float facingLeft = MeanX(Vertices());
    // Without this check a figure symmetric about x 540 would pass the next line even if scaleX
    // did nothing.
    EXPECT_NE(facingRight, facingLeft);
    // The figure stands at x 540, the middle of the screen, so mirroring must keep the distance
    // and swap the side: a mean of 550 has to become 530.
    EXPECT_NEAR(facingRight - 540.0f, 540.0f - facingLeft, 0.01f);
}

TEST_F(SkeletonFigureTest, SlotColourTintsItsPart) {
    SkeletonAnimation* figure = AddFigure("Skin1", "idle");
    auto opaqueBlack = [](const std::vector<DrawVertex>& vertices) {
        return std::count_if(vertices.begin(), vertices.end(),
                             [](const DrawVertex& v) { return v.color == Color::black(); });
    };
    // With no black vertex beforehand, each one found after the change must come from the slot's
    // colour.
    EXPECT_EQ(opaqueBlack(Vertices()), 0);
    figure->skeleton().FindSlot("body")->color = Color::black();
    EXPECT_GT(opaqueBlack(Vertices()), 0);  // the shirt
}

}  // namespace

namespace {

// Looks authored beside the skeleton: colours, hair, outfit and accessories come from data.
class SkeletonLookTest : public SkeletonFigureTest {
protected:
    // Unlike AddFigure it takes the name of the skeleton data and leaves loop at its default. The
    // tests write the skeleton and its looks before calling it.
    static SkeletonAnimation* AddDressed(const std::string& data, const std::string& skin) {
        auto* figure = GameObject::Create("Dressed")->AddComponent<SkeletonAnimation>();
        figure->skeletonDataAsset = data;
        figure->initialSkinName = skin;
        figure->animationName = "idle";
        figure->Initialize();
        return figure;
    }
    // One matching vertex is enough, so this tells whether a colour appears at all, not where or
    // how much of it.
    static bool Uses(const std::vector<DrawVertex>& vertices, Color color) {
        return std::any_of(vertices.begin(), vertices.end(),
                           [&](const DrawVertex& v) { return v.color == color; });
    }
};

TEST_F(SkeletonLookTest, AnAuthoredLookGivesItsColoursAndParts) {
    Write("Skeletons/Dressed", R"({"skins": ["plain", "capped"],
                                   "animations": [{"name": "idle", "duration": 1.0}]})");
    // The looks are found by name: the skeleton's asset name with "Looks" added.
    Write("Skeletons/DressedLooks", R"({"skins": {
        "plain": {"shirt": "#00FF00"},
        "capped": {"shirt": "#00FF00", "accent": "#FF0000", "accessories": ["cap", "tie"]}}})");
    SkeletonAnimation* figure = AddDressed("Skeletons/Dressed", "plain");
    std::vector<DrawVertex> plain = Vertices();
    EXPECT_TRUE(Uses(plain, Color::green()));
    // Red is only the accent of the capped skin, so its absence here and presence later ties it to
    // that skin's cap and tie.
    EXPECT_FALSE(Uses(plain, Color::red()));
    figure->skeleton().SetSkin("capped");
    std::vector<DrawVertex> capped = Vertices();
    EXPECT_TRUE(Uses(capped, Color::red()));
    EXPECT_GT(capped.size(), plain.size());
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(SkeletonLookTest, BuildsShapeTheFigureAndAPictogramHasNoRimOrFace) {
    Write("Skeletons/Pair", R"({"skins": ["him", "her", "sign"],
                                "animations": [{"name": "idle", "duration": 1.0}]})");
    Write("Skeletons/PairLooks", R"({"skins": {
        "him": {"shirt": "#00FF00", "build": "male"},
        "her": {"shirt": "#00FF00", "build": "female"},
        "sign": {"shirt": "#00FF00", "build": "male", "outline": "#00000000",
                 "face": false}}})");
    SkeletonAnimation* figure = AddDressed("Skeletons/Pair", "him");
    // Measures the horizontal reach of the pure green vertices. The three skins share that shirt
    // colour, so one measure serves them all.
    auto shirtWidth = [] {
        float left = 1e9f, right = -1e9f;
        for (const DrawVertex& v : Vertices()) {
            if (!(v.color == Color::green())) continue;
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        return right - left;
    };
    // The outlined male figure is the baseline for both width and vertex count, so it is measured
    // before the first skin change.
    float broad = shirtWidth();
    size_t outlined = Vertices().size();
    figure->skeleton().SetSkin("her");
    EXPECT_LT(shirtWidth(), broad - 10.0f);
    figure->skeleton().SetSkin("sign");
    // The sign has the same male build, so leaving out the rim and face must not change the shirt;
    // only the vertex count falls.
    EXPECT_NEAR(shirtWidth(), broad, 0.5f);
    EXPECT_LT(Vertices().size(), outlined);
    EXPECT_FALSE(Uses(Vertices(), Color::FromHex(0x2B2233)));  // no rim, no eyes
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(SkeletonLookTest, UnknownPartsAreReportedAndTheFigureStillDraws) {
    Write("Skeletons/Odd", R"({"skins": ["odd"], "animations": [{"name": "idle"}]})");
    Write("Skeletons/OddLooks", R"({"skins": {
        "odd": {"hairStyle": "mullet", "accessories": ["monocle"], "build": "giant",
                "shirt": "#00FF00"}}})");
    AddDressed("Skeletons/Odd", "odd");
    std::vector<DrawVertex> drawn = Vertices();
    EXPECT_TRUE(Uses(drawn, Color::green()));
    // An assertion that stops the test, because the lines below index the first three errors.
    ASSERT_EQ(Debug::errors().size(), 3u);
    EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("Skeletons/OddLooks"));
    EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("'mullet'"));
    // Errors come with the place of the bad value, and build is reported before accessories
    // although the JSON lists it last. The 0 in the next one is the accessory's index in its list.
    EXPECT_THAT(Debug::errors()[1], ::testing::HasSubstr("/skins/odd/build"));
    EXPECT_THAT(Debug::errors()[2], ::testing::HasSubstr("/skins/odd/accessories/0"));
}

}  // namespace
