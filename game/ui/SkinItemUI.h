// SkinItemUI: one entry of the skin shop. It mirrors the profile: the get button while the skin
// is not owned, the use button while it is owned but another skin of its type is worn, the
// in-use mark while it is worn. Getting a skin takes a watched rewarded ad ("BuyItem"); using
// it equips it. Between shows the "ChangeSkin" listener moves the in-use mark within the type.
// Its children "Buy", "Use" and "Used" are taken as the three parts when the asset leaves
// them unset.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/UIBehaviour.h"
#include "game/core/eTypeCharacter.h"
#include "game/menukit/AnimatedButton.h"

class SkinItemUI : public UIBehaviour {
    LOODASH_COMPONENT("SkinItemUI")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Refreshes the entry from the profile (every shop show).
    void Init();
    void PressedBuyBtn();
    void PressedUseBtn();

    bool IsUsing() const { return isUsing; }

    ::eTypeCharacter eTypeCharacter = ::eTypeCharacter::Male;
    int id = 0;

private:
    void ChangeSkin();
    void ShowParts(bool buy, bool use, bool used);
    void FindPart(Ref<GameObject>& part, const char* childName);
    Ref<AnimatedButton> ButtonOf(const Ref<GameObject>& part, const char* childName);

    Ref<GameObject> buyObj;
    Ref<GameObject> useObj;
    Ref<GameObject> usedObj;
    Ref<AnimatedButton> useBtn;
    Ref<AnimatedButton> buyBtn;
    bool isUsing = false;
};
