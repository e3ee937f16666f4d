// FuncGO's object helpers, FuncIns's copies and ComponentFieldClone's dotted-path copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/ComponentFieldClone.h"
#include "game/toolkit/FuncGO.h"
#include "game/toolkit/FuncIns.h"
#include "game/toolkit/Popup.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Checks the copy and lookup helpers on small object trees that each test builds by hand. A
// behaviour holding a number, a string, a nested record and a reference serves as source and
// target, because a dotted path passes differently through a record and a reference. The names
// handed out in Visit are what such a path is resolved against. Failed calls are checked by their
// null or unchanged result, by the text left in the error log, or by both.
struct Tuning {
    int level = 1;
    float speed = 2.0f;
    void Visit(FieldVisitor& v) {
        v("level", level);
        v("speed", speed);
    }
};

// The string in the macro is the type name that a clone entry gives to pick this component, so it
// has to match the "Engine" written in those entries.
class Engine : public Behaviour {
    LOODASH_COMPONENT("Engine")

public:
    // These strings are the path segments. "tuning.speed" is found by matching "tuning" here and
    // then "speed" in the record's own Visit, so changing a string breaks paths even when the
    // member keeps its name.
    void Visit(FieldVisitor& v) override {
        v("power", power);
        v("label", label);
        v("tuning", tuning);
        v("spare", spare);
    }
    float power = 1.0f;
    std::string label = "stock";
    Tuning tuning;
    // Null until a test sets it, which is why the path "spare.power" ends in the error that
    // 'spare' holds no fields.
    Ref<Engine> spare;
};

class HelpersTest : public AssetTest {
protected:
    static Canvas* MakeCanvas(const std::string& name, int order) {
        auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }
    // Matches a fragment anywhere in the errors logged so far and clears nothing, so an earlier
    // error with the same text would also satisfy it.
    static bool LoggedError(const std::string& part) {
        for (const std::string& e : Debug::errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HelpersTest, TopCanvasHasTheHighestOrderAndTheLastAmongEquals) {
    MakeCanvas("Low", 1);
    MakeCanvas("HighFirst", 5);
    // Two canvases share order 5, so this also fixes the tie rule: the later one wins over
    // HighFirst.
    Canvas* last = MakeCanvas("HighLast", 5);
    EXPECT_EQ(FuncGO::topCanvas(), last);
}

TEST_F(HelpersTest, TopCanvasWithoutCanvasIsReportedNull) {
    EXPECT_EQ(FuncGO::topCanvas(), nullptr);
    EXPECT_TRUE(LoggedError("no canvas"));
}

TEST_F(HelpersTest, ParentsRunToTheRootOrStopAtTheFirstAncestorOfAType) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root->transform());
    middle->AddComponent<Engine>();
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    leaf->AddComponent<Engine>();  // the start itself is not tested

    EXPECT_EQ(FuncGO::getParents(root->transform()), (std::vector<Transform*>{root->transform()}));
    EXPECT_EQ(FuncGO::getParents(leaf->transform()),
              (std::vector<Transform*>{leaf->transform(), middle->transform(), root->transform()}));
    // Had the start been tested, the list would end at the leaf, which has an Engine too. The
    // matching ancestor is itself part of the result, and the root above it is left out.
    EXPECT_EQ(FuncGO::getParents<Engine>(leaf->transform()),
              (std::vector<Transform*>{leaf->transform(), middle->transform()}));
}

TEST_F(HelpersTest, EventTriggerIsAddedOnceAndRunsTheAction) {
    GameObject* go = GameObject::Create("Button");
    int clicks = 0;
    FuncGO::addEventTrigger(go->transform(), EventTriggerType::PointerClick, [&] { ++clicks; });
    // The actions add 1 and 10 so that the sum tells them apart: 11 means both ran once, while 1
    // or 10 would mean that one replaced the other.
    FuncGO::addEventTrigger(go->transform(), EventTriggerType::PointerClick, [&] { clicks += 10; });
    ASSERT_EQ(go->GetComponents<EventTrigger>().size(), 1u);
    go->GetComponent<EventTrigger>()->OnPointerClick(PointerEventData{});
    EXPECT_EQ(clicks, 11);
}

TEST_F(HelpersTest, CopyComponentCopiesEveryDeclaredField) {
    auto* source = GameObject::Create("A")->AddComponent<Engine>();
    auto* destination = GameObject::Create("B")->AddComponent<Engine>();
    source->power = 9.0f;
    source->label = "turbo";
    source->tuning.level = 4;
    // A reference to the source itself shows that the pointer is copied as it is and not
    // redirected to the destination.
    source->spare = source;
    EXPECT_EQ(FuncGO::CopyComponent(source, destination), destination);
    EXPECT_FLOAT_EQ(destination->power, 9.0f);
    EXPECT_EQ(destination->label, "turbo");
    EXPECT_EQ(destination->tuning.level, 4);
    EXPECT_EQ(destination->spare.get(), source);
}

TEST_F(HelpersTest, PopupIsInstantiatedUnderTheTopCanvasKeepingItsLocalPlacement) {
    Write("UI/Dialog", R"({"name": "Dialog", "transform": {"position": [5, 6, 0]},
                          "components": [{"type": "Popup"}]})");
    MakeCanvas("Menus", 0);
    Canvas* top = MakeCanvas("Dialogs", 10);
    Popup* popup = FuncGO::InstantiatePopup<Popup>("UI/Dialog");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), top->transform());
    // The 5 is the x written in the prefab, now read relative to the canvas it was placed under.
    EXPECT_FLOAT_EQ(popup->transform()->localPosition().x, 5.0f);
}

TEST_F(HelpersTest, PopupWithoutCanvasGoesToTheRootAndAPrefabWithoutTheTypeIsReported) {
    Write("UI/Dialog", R"({"name": "Dialog", "components": [{"type": "Popup"}]})");
    Write("UI/Plain", R"({"name": "Plain"})");
    Popup* popup = FuncGO::InstantiatePopup<Popup>("UI/Dialog");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), nullptr);
    // Has to come before the next call, which logs an error of its own. It also shows that a
    // missing canvas is no error here, unlike in a direct topCanvas call.
    EXPECT_TRUE(Debug::errors().empty());
    EXPECT_EQ(FuncGO::InstantiatePopup<Popup>("UI/Plain"), nullptr);
    EXPECT_TRUE(LoggedError("prefab 'UI/Plain' has no Popup"));
}

TEST_F(HelpersTest, CopyUnderAParentTakesTheSourceRectangleAndLocalPlacement) {
    auto* canvas = MakeCanvas("Canvas", 0);
    RectTransform* source = RectTransform::Ensure(GameObject::Create("Card", canvas->transform()));
    // All four anchor numbers differ, so swapped axes or swapped corners would show in the
    // comparison.
    source->SetAnchorMin({0.1f, 0.2f});
    source->SetAnchorMax({0.3f, 0.4f});
    source->SetOffsetMin({-5, -6});
    source->SetOffsetMax({7, 8});
    source->SetLocalScale({2, 2, 1});
    RectTransform* holder =
        RectTransform::Ensure(GameObject::Create("Holder", canvas->transform()));
    // A size is set on the new parent because anchors are fractions of the parent's rectangle, so
    // the same anchors and offsets can land elsewhere under it.
    holder->SetSizeDelta({300, 300});

    RectTransform* copy = FuncIns::Instantiate(source, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->anchorMin(), source->anchorMin());
    EXPECT_EQ(copy->anchorMax(), source->anchorMax());
    EXPECT_EQ(copy->sizeDelta(), source->sizeDelta());
    // The local position is copied last, so it wins over the offsets' placement.
    EXPECT_EQ(copy->localPosition(), source->localPosition());
    EXPECT_EQ(copy->localScale(), source->localScale());
}

TEST_F(HelpersTest, CopiesAtAWorldPlacementUnderAParent) {
    GameObject* parent = GameObject::Create("Parent");
    // With the parent at x = 10, a world x of 12 is a local x of 2. Taking the argument as a local
    // position would put the copy at 22.
    parent->transform()->SetPosition({10, 0, 0});
    Transform* original = GameObject::Create("Rock")->transform();
    Transform* copy =
        FuncIns::Instantiate(original, {12, 3, 0}, Quaternion::identity(), parent->transform());
    EXPECT_EQ(copy->parent(), parent->transform());
    EXPECT_EQ(copy->position(), Vector3(12, 3, 0));
    // The cast gives the null a component type, which a bare nullptr would not.
    EXPECT_EQ(FuncIns::Instantiate(static_cast<Transform*>(nullptr)), nullptr);
    EXPECT_TRUE(LoggedError("the original is missing"));
}

class FieldCloneTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        from = GameObject::Create("From")->AddComponent<Engine>();
        to = GameObject::Create("To")->AddComponent<Engine>();
    }
    Engine* from = nullptr;
    Engine* to = nullptr;
};

TEST_F(FieldCloneTest, CopiesPathPairsWhenCreatedThenRemovesItself) {
    from->power = 5.0f;
    from->tuning.speed = 7.0f;
    from->label = "copied";
    GameObject* go = GameObject::Create("Cloner");
    // The copy runs when the object becomes active, so the object stays inactive until its list is
    // filled.
    go->SetActive(false);
    auto* clone = go->AddComponent<ComponentFieldClone>();
    // An empty target path means the same path as the source. Pairs run in order: power becomes 5
    // from the first, then 7 from tuning.speed.
    clone->clonesInfo.push_back({from, "", to, "", {{"power", ""}, {"tuning.speed", "power"}}});
    clone->clonesInfo.push_back({from, "", to, "", {{"label", "label"}}});
    go->SetActive(true);
    EXPECT_FLOAT_EQ(to->power, 7.0f);  // the second pair wrote last
    EXPECT_EQ(to->label, "copied");
    // The removal is looked for after a frame has run, not straight after the activation.
    Frames(1);
    EXPECT_EQ(go->GetComponent<ComponentFieldClone>(), nullptr);
}

TEST_F(FieldCloneTest, ReferencesCarryTheWriteNestedRecordsDoNot) {
    auto* spare = GameObject::Create("Spare")->AddComponent<Engine>();
    to->spare = spare;
    from->tuning.level = 8;
    // The path follows the reference to the real spare object, but tuning is then read out as a
    // value. Level 8 goes into that temporary copy and the spare keeps its default of 1.
    ComponentFieldClone::copyVariable(from, "tuning.level", to, "spare.tuning.level");
    EXPECT_EQ(spare->tuning.level, 1) << "tuning is a record on the way: the write is lost";
    // Here the record is the last segment, so it is written whole into the object the reference
    // leads to, and level 8 arrives.
    ComponentFieldClone::copyVariable(from, "tuning", to, "spare.tuning");
    EXPECT_EQ(spare->tuning.level, 8);
}

TEST_F(FieldCloneTest, ComponentIsPickedByTypeOnTheReferencedObject) {
    from->power = 3.0f;
    GameObject* go = GameObject::Create("Cloner");
    go->SetActive(false);
    auto* clone = go->AddComponent<ComponentFieldClone>();
    // The entry points at the transforms, and the type name then selects the Engine on the same
    // object.
    clone->clonesInfo.push_back(
        {from->transform(), "Engine", to->transform(), "Engine", {{"power", ""}}});
    go->SetActive(true);
    EXPECT_FLOAT_EQ(to->power, 3.0f);
}

struct BadCopy {
    const char* sourcePath;
    const char* targetPath;
    const char* error;
};

class BadFieldCloneTest : public FieldCloneTest, public ::testing::WithParamInterface<BadCopy> {};

TEST_P(BadFieldCloneTest, IsReportedAndChangesNothing) {
    ComponentFieldClone::copyVariable(from, GetParam().sourcePath, to, GetParam().targetPath);
    EXPECT_TRUE(LoggedError(GetParam().error)) << GetParam().error;
    EXPECT_FLOAT_EQ(to->power, 1.0f);
    EXPECT_EQ(to->label, "stock");
}

// The cases are, in turn, an unknown source field, an unknown field inside a record, a string
// written to a number, a null reference midway, and a number used as if it had fields.
INSTANTIATE_TEST_SUITE_P(Paths, BadFieldCloneTest,
                         ::testing::Values(BadCopy{"horsepower", "power", "no field 'horsepower'"},
                                           BadCopy{"power", "tuning.torque", "no field 'torque'"},
                                           BadCopy{"label", "power", "the types differ"},
                                           BadCopy{"power", "spare.power",
                                                   "'spare' holds no fields"},
                                           BadCopy{"power.x", "power", "'power' holds no fields"}));
}  // namespace
