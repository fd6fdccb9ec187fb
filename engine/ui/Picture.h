#pragma once
// A coloured picture on the interface (a gauge fill, an icon, a panel background). The
// picture is an asset path; without one the element is a plain coloured box. Code may give the
// picture itself instead (`image`), for pictures that come and go with their element rather than
// staying loaded for the run. A picture may be drawn turned about its centre (a pointer that
// shows a direction); only its look turns, its box stays where the layout puts it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Image.h"
#include "engine/math/Math.h"

namespace engine {

class Picture : public Component {
public:
    std::string picture;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float turn = 0.0f;  // degrees, clockwise on the screen
    // Drawn in place of `picture` when set; not a scene field.
    std::shared_ptr<const Image> image;

    static void describe(Fields<Picture>& f) {
        f.field("picture", &Picture::picture)
            .field("color", &Picture::color)
            .field("turn", &Picture::turn);
    }
};

}  // namespace engine
