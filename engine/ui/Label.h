#pragma once
// A line of text on the interface. Disabling the component hides it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

class Label : public Component {
public:
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize = 36.0f;  // reference pixels
    TextAlignment alignment = TextAlignment::Center;

    static void describe(Fields<Label>& f) {
        f.field("text", &Label::text)
            .field("color", &Label::color)
            .field("fontSize", &Label::fontSize)
            .field("alignment", &Label::alignment);
    }
};

}  // namespace engine
