// TrySkinMenu: the offer that closes a five-win reward cycle. It shows the skin on offer on its
// character; watching the "TrySkin" rewarded ad gets and wears it, the lose-it button turns it
// down. The lose-it button pops in only after 3 s, so the offer is seen first. Both choices
// end a complete cycle (five wins) and close the offer; a failed ad leaves it open.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "game/menukit/UIMenu.h"

class TrySkinMenu : public UIMenu {
    LOODASH_COMPONENT("TrySkinMenu")

public:
    static constexpr float kBackdropAlpha = 1.0f;
    static constexpr float kBackdropSeconds = 0.25f;
    static constexpr float kLoseItDelaySeconds = 3.0f;
    static constexpr float kLoseItPopSeconds = 0.2f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;

    void PressedTrySkin();
    void PressedLoseIt();

private:
    void PopInLoseIt();
    void ShowOfferedCharacter();
    void Accept();
    void EndCycle();
    bool LoseItShown() const;

    Ref<SkeletonGraphic> maleAnim;
    Ref<SkeletonGraphic> femaleAnim;
    Ref<Transform> btnSkip;
    Ref<Image> bg;
};
