#pragma once
// Painted pieces the posters share: skies, the quiet band at the bottom, a panning blur, and
// sparkles and gold coins.

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

// A vertical blend from `top` at row y0 to `bottom` at row y1, over the full width.
void verticalGradient(Canvas& canvas, int y0, int y1, engine::Color top, engine::Color bottom);

// Darkens the lowest `fraction` of the picture towards `shade`, smoothly, so text over it reads.
void calmBottom(Canvas& canvas, float fraction, engine::Color shade);

// Smears rows [y0, y1) sideways over `radius` pixels, as a camera panning with a runner sees the
// background.
void panBlur(Canvas& canvas, int y0, int y1, int radius);

// A soft oval of light (or shadow) fading out at `radius`; `strength` is how much of the colour
// is at the middle.
void glow(Canvas& canvas, engine::Vec2 centre, engine::Vec2 radius, engine::Color color,
          float strength);

// A four-pointed glint in a glow of `color`.
void sparkle(Canvas& canvas, engine::Vec2 centre, float size, engine::Color color);

// A gold coin seen at a slant: `squash` is its height over its width (1 faces the viewer).
void goldCoin(Canvas& canvas, engine::Vec2 centre, float radius, float squash);

// An ellipse, as a polygon.
void fillEllipse(Canvas& canvas, engine::Vec2 centre, engine::Vec2 radius, engine::Color color);

}  // namespace assetgen
