/*
 * Checks that the layer table and the lookups by name and number agree. Each of the 15 entries
 * sits at the index equal to its number, and its mask is the single bit at that position.
 */
#include "core/Layers.h"

#include <gtest/gtest.h>

namespace {

TEST(Layers, DescriptorsListEveryLayerInNumberOrderWithItsMask) {
    const auto& layers = Layers::Descriptors();
    ASSERT_EQ(layers.size(), 15u);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].number, static_cast<int>(i));
        EXPECT_EQ(layers[i].mask, 1u << i) << layers[i].name;
        EXPECT_EQ(Layers::NameToLayer(layers[i].name), static_cast<int>(i));
    }
}

TEST(Layers, NamedLayersTheGameLogicUsesHaveTheirNumbers) {
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::Ignore_Raycast);
    EXPECT_EQ(Layers::Enemy, 3);
    EXPECT_EQ(Layers::Mask(Layers::Enemy), 8u);
    EXPECT_EQ(Layers::NameToLayer("Enemy3NoDamage"), 12);
    EXPECT_EQ(Layers::LayerToName(Layers::PlayerShop), "PlayerShop");
    // Names must match exactly, space included, so the identifier spelling finds nothing. Number
    // 15 is one past the last layer and gives an empty name.
    EXPECT_FALSE(Layers::NameToLayer("Ignore_Raycast").has_value());
    EXPECT_EQ(Layers::LayerToName(15), "");
}

} // namespace
