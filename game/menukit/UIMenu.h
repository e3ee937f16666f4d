// UIMenu: the base of every menu. It stretches the menu over its anchor rectangle when it
// starts, shows it in front of its siblings, and hides it in one of three ways:
//   canCache false            hiding destroys the object; the next show builds a new one
//   canCache true, isPopup false   hiding deactivates the object
//   both true                 the base hide does nothing: the subclass hides (after its
//                             exit animation)
// Subclasses that override Start, Show or Hide call the base first.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class UIMenu : public UIBehaviour {
    LOODASH_COMPONENT("UIMenu")

public:
    void Visit(FieldVisitor& v) override;
    void Start() override;
    virtual void Show();
    virtual void Hide();

private:
    void RaiseBackKey();

    bool canCache = true;
    bool isPopup = true;
    Ref<RectTransform> rect;
};
