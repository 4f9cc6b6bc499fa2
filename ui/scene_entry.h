#pragma once
// The scripts that start each scene of the menu flow: each decides what its scene shows first.
// They have no fields; the scene carries one of them on any object.
//
//   StartScene  start: time runs; the start screen; the start music
//   MenuScene   start: time runs; the main menu; the publisher hears the menu opened
//   GameScene   wake: the in-mission panel; 1 s after start, the publisher hears a mission began
//   LoadScene   start: time runs; the menu and mission panels go; the loading transition into
//               "MainMenu_2"
//   FDScene, FDYScene  start: the tap-to-open gift, the lucky-bag rain
//   PanelScene  start: the panels it lists, in order (the shops no menu opens, for trying)

#include "engine/core/component.h"

#include <string>
#include <vector>

class StartScene : public engine::Component {
protected:
    void onStart() override;
};

class MenuScene : public engine::Component {
protected:
    void onStart() override;
};

class GameScene : public engine::Component {
public:
    void ShowAd(); // "onReqOperate" 2

protected:
    void onWake() override;
    void onStart() override;
};

class LoadScene : public engine::Component {
protected:
    void onStart() override;
};

class FDScene : public engine::Component {
protected:
    void onStart() override;
};

class FDYScene : public engine::Component {
protected:
    void onStart() override;
};

class PanelScene : public engine::Component {
public:
    std::vector<std::string> panels; // panel types, the last one shown on top

protected:
    void onStart() override;
};
