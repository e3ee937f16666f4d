// LayerMask: a set of the 32 physics layers as a bit mask (bit i is layer i), and the layer
// names, read once from the layer table asset Config/layers.json ({"layers": {"8": "Player"}}).
// Masks and plain ints convert freely, as game code stores masks as ints.
#pragma once

#include <initializer_list>
#include <string>

class FieldVisitor;

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value_(bits) {}    // NOLINT: masks and ints mix freely
    constexpr operator int() const { return value_; }  // NOLINT
    constexpr int value() const { return value_; }
    // Whether `layer` is one of the mask's layers; false for a layer outside 0..31.
    bool Contains(int layer) const;
    void Visit(FieldVisitor& visitor);

    // The mask of the named layers; an unknown name is an error and adds nothing.
    static int GetMask(std::initializer_list<std::string> names);
    // The index of a named layer, or -1.
    static int NameToLayer(const std::string& name);
    // The name of a layer, or "" for an unnamed or invalid one.
    static std::string LayerToName(int layer);

private:
    int value_ = 0;
};
