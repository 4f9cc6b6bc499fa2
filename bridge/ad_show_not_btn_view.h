#pragma once
// Asks the publisher layer for an icon advertisement once its scene starts.

#include "engine/core/component.h"

class AdShowNotBtnView : public engine::Component {
protected:
    void onStart() override;
};
