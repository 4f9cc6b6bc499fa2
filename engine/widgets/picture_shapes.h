#pragma once
// White pictures drawn in code, for frames, panels and round icons; an Image's colour tints
// them. Edges are smoothed over about one pixel.

#include <memory>

namespace engine {

class Picture;

// A rectangle of `width` × `height` pixels with corners rounded by `radius` pixels; filled, or
// only its outline `outline` pixels wide when that is above 0.
std::shared_ptr<Picture> roundedRectPicture(int width, int height, float radius, float outline = 0);
// A disc `diameter` pixels across.
std::shared_ptr<Picture> circlePicture(int diameter);

} // namespace engine
