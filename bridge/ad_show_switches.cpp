/*
 * The base class holds the request and the loop over entrances, while a subclass adds just its
 * test of the record and a search by its own type. Whichever entrance gets a reply decides for its
 * whole kind, so shownFor must depend on the record alone and not on the entrance that asked.
 */
#include "bridge/ad_show_switches.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"

namespace {

template <class T>
std::vector<ChannelSwitch*> allOf() {
    // The search takes in inactive objects: without them an entrance hidden earlier could not be
    // found and shown again.
    std::vector<T*> found = engine::Engine::current().findComponents<T>(true);
    return {found.begin(), found.end()};
}

} // namespace

void ChannelSwitch::ChengeShow(bool shown) {
    object().setActive(shown);
}

void ChannelSwitch::onStart() {
    // The reply may come after this entrance is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<ChannelSwitch> self = this;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                                 ChannelSwitch* asking = self.get();
                                 if (!asking) return;
                                 const bool shown = asking->shownFor(channel);
                                 for (ChannelSwitch* entrance : asking->sameKind())
                                     if (entrance) entrance->ChengeShow(shown);
                             }));
}

bool AdShowTurn::shownFor(const ChannelObj& channel) const {
    return channel.initChannel != Channel::oppo && channel.initChannel != Channel::oppo_rpk &&
           channel.initChannel != Channel::oppo_o_rpk;
}
std::vector<ChannelSwitch*> AdShowTurn::sameKind() const {
    return allOf<AdShowTurn>();
}

bool AdShowSideBar::shownFor(const ChannelObj& channel) const {
    return channel.showSideCard;
}
std::vector<ChannelSwitch*> AdShowSideBar::sameKind() const {
    return allOf<AdShowSideBar>();
}

bool AdShowIcon::shownFor(const ChannelObj& channel) const {
    return channel.showAdIcon;
}
std::vector<ChannelSwitch*> AdShowIcon::sameKind() const {
    return allOf<AdShowIcon>();
}

REGISTER_COMPONENT(AdShowTurn);
REGISTER_COMPONENT(AdShowSideBar);
REGISTER_COMPONENT(AdShowIcon);
