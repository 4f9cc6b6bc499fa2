#include "rifle/look_pad_response.h"

#include "engine/input/touch_pad.h"

#include <cmath>

namespace look_pad {

float degreesPerPixel(float sensitivity, float fieldOfView, float screenHeight) {
    if (!(sensitivity > 0) || !(screenHeight > 0)) return 0;
    return fieldOfView / screenHeight * std::pow(sensitivity / NormalSensitivity, 0.25f);
}

void fit(engine::TouchPad& pad, float fieldOfView, float screenHeight) {
    // The pad multiplies its sensitivity in; the gain takes it out again and puts the curve in.
    pad.gain = pad.sensitivity > 0
                   ? degreesPerPixel(pad.sensitivity, fieldOfView, screenHeight) / pad.sensitivity
                   : 0;
}

} // namespace look_pad
