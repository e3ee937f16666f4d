// ContentDimensionChangeCallBack: runs `onChange` every time the object's UI rectangle
// changes size. RectCloneSize adds one to the rectangle it follows.
#pragma once

#include "engine/ui/ActionList.h"
#include "engine/ui/UIBehaviour.h"

class ContentDimensionChangeCallBack : public UIBehaviour {
    LOODASH_COMPONENT("ContentDimensionChangeCallBack")

public:
    void OnRectTransformDimensionsChange() override { onChange.Invoke(); }

    ActionList<> onChange;
};
