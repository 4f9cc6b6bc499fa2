#pragma once
// Entrances the channel record switches on and off. Each asks for the record once it starts;
// the reply shows or hides every entrance of its kind in the loaded scenes, inactive ones too.
//
//   AdShowTurn     shown except on the oppo channels (oppo, oppo_rpk, oppo_o_rpk)
//   AdShowSideBar  shown when the channel has the side card (showSideCard)
//   AdShowIcon     shown when the channel has icon advertisements (showAdIcon)

#include "bridge/channel.h"
#include "engine/core/component.h"

class ChannelSwitch : public engine::Component {
public:
    void ChengeShow(bool shown); // the own object's visibility

protected:
    void onStart() override;
    virtual bool shownFor(const ChannelObj& channel) const = 0;
    // Every entrance of the same kind as this one, in the loaded scenes.
    virtual std::vector<ChannelSwitch*> sameKind() const = 0;
};

class AdShowTurn : public ChannelSwitch {
protected:
    bool shownFor(const ChannelObj& channel) const override;
    std::vector<ChannelSwitch*> sameKind() const override;
};

class AdShowSideBar : public ChannelSwitch {
protected:
    bool shownFor(const ChannelObj& channel) const override;
    std::vector<ChannelSwitch*> sameKind() const override;
};

class AdShowIcon : public ChannelSwitch {
protected:
    bool shownFor(const ChannelObj& channel) const override;
    std::vector<ChannelSwitch*> sameKind() const override;
};
