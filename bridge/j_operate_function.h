#pragma once
// Shows the publisher layer's operation offers: the lucky-bag rain and the random props,
// each a template the scene sets, made as a child of this object when offered.

#include "engine/core/component.h"
#include "engine/core/resource_ref.h"

#include <string>

class JOperateFunction : public engine::Component {
public:
    engine::TemplateRef LBR; // "Lucky bag rain"
    engine::TemplateRef RP;  // "Random props"

    void AcceptOperate(const std::string& type);

private:
    void showOffer(const engine::TemplateRef& offer);
};
