#pragma once
// How many pixels a page draws for a canvas of a given size on screen: one for each of the
// device's pixels, so that text is sharp, but never more than kMaxCanvasPixels in all, so that a
// large high-density screen does not cost a phone's graphics more than a full-HD+ phone screen
// (1080 x 2400) does. A larger canvas keeps its shape at that many pixels and the browser scales
// it up.

namespace engine {

struct CanvasPixels {
    int width = 1;
    int height = 1;
    bool operator==(const CanvasPixels&) const = default;
};

inline constexpr double kMaxCanvasPixels = 2'600'000.0;

// `cssWidth` and `cssHeight` are the canvas's size in CSS pixels, `pixelRatio` the device's pixels
// per CSS pixel (a ratio that is not a positive number counts as 1). Never below 1 x 1.
CanvasPixels canvasResolution(double cssWidth, double cssHeight, double pixelRatio);

}  // namespace engine
