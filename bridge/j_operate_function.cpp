/*
 * Turns an offer code into a visible copy of the matching template, parented to this object. An
 * unknown code is logged and shows nothing.
 */
#include "bridge/j_operate_function.h"

#include "bridge/client_ide.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

void JOperateFunction::AcceptOperate(const std::string& type) {
    engine().log().plain("接收到类型" + type + ",请求显示");
    if (type == JOperate::LBR) {
        engine().log().plain("福袋雨事件处理");
        showOffer(LBR);
    } else if (type == JOperate::RP) {
        engine().log().plain("随机道具事件处理");
        showOffer(RP);
    }
}

void JOperateFunction::showOffer(const engine::TemplateRef& offer) {
    // An unset template is skipped; otherwise every accepted call adds another copy.
    if (offer.empty()) return;
    if (engine::SceneObject* copy = engine().scenes().instantiate(offer.path, &object()))
        copy->setActive(true);
}

REGISTER_COMPONENT(JOperateFunction,
                   FIELD(LBR),
                   FIELD(RP));
