#pragma once
// The physics layers of the project. A layer's mask is 1 shifted left by its number (layer 3 has
// mask 8); casts test a mask made of the layers they care about.
//
// `Layers::Enemy` etc. are the numbers by name; `Layers::Descriptors()` lists every layer as
// (name, number, mask) in number order, and `Layers::NameToLayer` finds a number by its name.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct LayerDescriptor {
    std::string_view name;  // the project's layer name, as written in templates ("Ignore Raycast")
    int number;             // 0 .. 14
    std::uint32_t mask;     // 1 << number
};

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int Ignore_Raycast = 2;
    static constexpr int Enemy = 3;           // zombie body parts that take damage
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int ShootRaycast = 6;
    static constexpr int Wall = 7;
    static constexpr int TargetWall = 8;      // aim target on a wall: the aim marker is drawn larger
    static constexpr int Land = 9;            // ground: a shot there spawns the HitLand effect
    static constexpr int TriggerEnemy = 10;
    static constexpr int Player = 11;
    static constexpr int Enemy3NoDamage = 12; // the tank's armour: no damage, makes it shield itself
    static constexpr int EnemyHead = 13;
    static constexpr int PlayerShop = 14;

    static constexpr int Count = 15;

    static constexpr std::uint32_t Mask(int layer) { return std::uint32_t{1} << layer; }

    static constexpr const std::array<LayerDescriptor, Count>& Descriptors();

    // The number of the layer with exactly this name, or nullopt.
    static constexpr std::optional<int> NameToLayer(std::string_view name);

    // The name of a layer number, or "" outside 0 .. 14.
    static constexpr std::string_view LayerToName(int layer);
};

namespace layers_detail {
constexpr LayerDescriptor Describe(std::string_view name, int number) { return {name, number, Layers::Mask(number)}; }

inline constexpr std::array<LayerDescriptor, Layers::Count> kDescriptors{{
    Describe("Default", Layers::Default),
    Describe("TransparentFX", Layers::TransparentFX),
    Describe("Ignore Raycast", Layers::Ignore_Raycast),
    Describe("Enemy", Layers::Enemy),
    Describe("Water", Layers::Water),
    Describe("UI", Layers::UI),
    Describe("ShootRaycast", Layers::ShootRaycast),
    Describe("Wall", Layers::Wall),
    Describe("TargetWall", Layers::TargetWall),
    Describe("Land", Layers::Land),
    Describe("TriggerEnemy", Layers::TriggerEnemy),
    Describe("Player", Layers::Player),
    Describe("Enemy3NoDamage", Layers::Enemy3NoDamage),
    Describe("EnemyHead", Layers::EnemyHead),
    Describe("PlayerShop", Layers::PlayerShop),
}};
} // namespace layers_detail

constexpr const std::array<LayerDescriptor, Layers::Count>& Layers::Descriptors() { return layers_detail::kDescriptors; }

constexpr std::optional<int> Layers::NameToLayer(std::string_view name) {
    for (const LayerDescriptor& layer : layers_detail::kDescriptors) {
        if (layer.name == name) return layer.number;
    }
    return std::nullopt;
}

constexpr std::string_view Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? layers_detail::kDescriptors[layer].name : std::string_view{};
}
