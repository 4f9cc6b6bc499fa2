#pragma once
// What a pixel dragged on the look pad turns the view by. The view's field of view scales it, so
// a drag across the scope moves the view the same share of the scope at every magnification: at
// the normal sensitivity factor 5 a drag over the screen's height turns the view by one field of
// view (60 degrees unzoomed, 2 at the highest step). The factor moves that share by its fourth
// root only: the fine factor 0.5 the mission HUD gives the high steps steadies the aim (0.56 of
// the share) without making the highest step crawl, and a factor of 0 stops the pad.

namespace engine {
class TouchPad;
}

namespace look_pad {

constexpr float NormalSensitivity = 5;

// Degrees per pixel for a pad sensitivity factor, the view's vertical field of view (degrees)
// and the screen's height (pixels).
float degreesPerPixel(float sensitivity, float fieldOfView, float screenHeight);

// Sets the pad's gain so that its axes are degrees of turn for this view.
void fit(engine::TouchPad& pad, float fieldOfView, float screenHeight);

} // namespace look_pad
