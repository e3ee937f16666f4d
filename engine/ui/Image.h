// Image: a sprite of the vector sprite library stretched over the element's rectangle and
// tinted by its colour; with no sprite name it is a plain rectangle in that colour. A Filled
// image shows only the left `fillAmount` of itself (loading and progress bars). Sprites are
// resolution-free shapes without a native size, so there is no aspect to preserve.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

class Image : public Graphic {
    LOODASH_COMPONENT("Image")

public:
    enum class Type { Simple, Filled };

    void Visit(FieldVisitor& v) override;

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; only a Filled image shows it.
    void SetFillAmount(float amount);

    void Draw(DrawList& list) const override;

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
};

LOODASH_ENUM_NAMES(Image::Type, "Simple", "Filled");
