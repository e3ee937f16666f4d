// Outside JSON nested deeper than the limit is refused while it is read, with an error that
// names where it came from, by every reader that takes such documents; the limit is exact.
#include "engine/base/BoundedJson.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/JsonUtility.h"
#include "engine/base/Settings.h"
#include "engine/platform/RemoteConfigSource.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Builds JSON of a chosen depth and checks the nesting limit from two sides: directly on
// BoundedJson::Parse(), one level below and above the edge, and through the readers built for
// prefabs, settings, remote config, stored text and skeletons. The readers report in different
// ways, some through the Debug log and others through a result or an out parameter, so each table
// row wraps its reader in a function that returns the error text. A depth of 2 gives \"[[]]\".
std::string NestedArrays(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// A depth of 2 gives {\"a\":{\"a\":1}}. The number inside is not a level of its own, so 64 objects
// around it are still within the limit.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"a":)";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

// The shape that used to overflow the stack: a value 200 000 arrays deep, about 400 KB.
std::string HostileDocument() {
    return R"({"level_show_ads":)" + NestedArrays(200000) + "}";
}

// Has no member named like the one in the hostile document, so the stored-text row fails on the
// depth and not on a field's value.
struct Plain {
    float wait = 0;
    void Visit(FieldVisitor& v) { v("wait", wait); }
};
}  // namespace

// 64 levels pass and 65 fail, for both kinds of bracket. The last case mixes them, four levels
// deep, to show that ordinary documents still parse.
TEST(BoundedJsonTest, TheLimitIsExactForArraysAndObjects) {
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {{NestedArrays(64), true},   {NestedArrays(65), false},
                 {NestedObjects(64), true},  {NestedObjects(65), false},
                 {HostileDocument(), false}, {R"({"a": [1, {"b": [2]}]})", true}};
    for (const auto& c : cases) {
        std::string error;
        auto doc = BoundedJson::Parse(c.text, "doc", error);
        // The cut keeps a failure from printing the whole 400 KB document.
        EXPECT_EQ(doc.has_value(), c.accepted) << c.text.substr(0, 80);
        if (!c.accepted) {
            EXPECT_EQ(error, "doc: nesting deeper than 64");
        }
    }
}

TEST(BoundedJsonTest, ASyntaxErrorNamesTheSourceToo) {
    std::string error;
    EXPECT_FALSE(BoundedJson::Parse(R"({"a": )", "level 3", error));
    // rfind() with position 0 matches only at the start of the text, so whatever detail follows
    // the prefix is left open.
    EXPECT_EQ(error.rfind("level 3: not valid JSON", 0), 0u) << error;
}

class DeepSourceTest : public AssetTest {};

// Each reader of outside JSON, fed the hostile document: refused, the source named.
TEST_F(DeepSourceTest, EveryReaderRefusesItByName) {
    // The rows capture this by reference and run inside the test, so it has to live until the loop
    // ends.
    const std::string deep = HostileDocument();
    const struct {
        const char* reader;
        std::function<std::string()> read;  // the error it gave
        std::string expected;
    } readers[] = {
        {"prefab",
         [&] {
             Write("Deep/Thing", deep);
             EXPECT_EQ(Resources::LoadPrefab("Deep/Thing"), nullptr);
             // back() on an empty list is undefined, so a reader that logged nothing yields an
             // empty text and fails the comparison instead.
             return Debug::errors().empty() ? "" : Debug::errors().back();
         },
         "resource 'Deep/Thing': nesting deeper than 64"},
        {"settings",
         [&] {
             Write("settings", deep);
             EXPECT_FALSE(Settings::Load((root / "settings.json").string()));
             return Debug::errors().empty() ? "" : Debug::errors().back();
         },
         "settings file '" + (root / "settings.json").string() + "': nesting deeper than 64"},
        {"remote config",
         [&] {
             RemoteFetchResult result = RemoteConfigSource::Parse(deep, "remote config");
             EXPECT_EQ(result.failure, RemoteFetchFailure::Error);
             return result.message;
         },
         "remote config: nesting deeper than 64"},
        {"stored text",
         [&] {
             Plain plain;
             std::string error;
             EXPECT_FALSE(JsonUtility::FromJsonOverwrite(deep, plain, &error));
             return error;
         },
         "JSON text: nesting deeper than 64"},
        {"skeleton",
         [&] {
             EXPECT_EQ(SkeletonData::FromJson("Deep", deep), nullptr);
             return Debug::errors().empty() ? "" : Debug::errors().back();
         },
         "SkeletonData 'Deep': nesting deeper than 64"},
    };
    for (const auto& r : readers) {
        // Several rows read the newest logged error; clearing first keeps one row from passing on
        // the message of another.
        Debug::Clear();
        EXPECT_EQ(r.read(), r.expected) << r.reader;
    }
    // Settings are shared by the whole process, so the test leaves them reset for whatever runs
    // next.
    Settings::Reset();
}
