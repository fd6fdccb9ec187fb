#pragma once
// The window's icon, painted in code: a gold horseshoe on a green round field.

#include "engine/math/Image.h"

namespace engine {

// A square RGBA picture of `size` pixels on a side.
Image paintWindowIcon(int size = 32);

}  // namespace engine
