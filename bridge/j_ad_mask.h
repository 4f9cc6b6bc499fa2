#pragma once
// A cover the publisher layer lifts: its view is hidden when the scene starts and whenever the
// layer calls "abMask".

#include "bridge/native_views.h"
#include "engine/core/ref.h"

class JADMask : public NativeAdMask {
public:
    engine::Ref<engine::SceneObject> View;

    void Show() override; // hides View

protected:
    void onStart() override;
};
