#pragma once
// The rifle an object carries: the current one of its holder, else the first rifle under it.

namespace engine {
class SceneObject;
}
class Gun;

Gun* rifleOn(engine::SceneObject* carrier);
