// Layer names come from the layer table asset; masks combine them.
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"

// Checks lookups between layer names and indexes, and the bit masks built from them, against real
// entries of the layer table, so renaming or moving those layers breaks these tests.
TEST(LayerMaskTest, NamesComeFromTheLayerTable) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(10), "Wall");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // A layer without a name and an index outside 0..31 both give an empty string.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMaskTest, MasksCombineLayersAndConvertToInt) {
    int mask = LayerMask::GetMask({"Wall", "Obstacle"});
    EXPECT_EQ(mask,
              (1 << LayerMask::NameToLayer("Wall")) | (1 << LayerMask::NameToLayer("Obstacle")));
    LayerMask layers = mask;
    EXPECT_TRUE(layers.Contains(LayerMask::NameToLayer("Wall")));
    EXPECT_FALSE(layers.Contains(0));
    // An index past 31 must answer false; shifting a 32-bit int that far would be undefined.
    EXPECT_FALSE(layers.Contains(40));
    LayerMask everything = LayerMask::kEverything;
    EXPECT_TRUE(everything.Contains(31));
    // All 32 bits are set, the sign bit included, which reads as -1.
    EXPECT_EQ(static_cast<int>(everything), -1);
}

TEST(LayerMaskTest, UnknownNameInAMaskIsAnError) {
    // There is no fixture here to empty the list, and the count below is exact.
    Debug::Clear();
    EXPECT_EQ(LayerMask::GetMask({"Wall", "Lava"}), 1 << LayerMask::NameToLayer("Wall"));
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors().front().find("'Lava'"), std::string::npos);
}
