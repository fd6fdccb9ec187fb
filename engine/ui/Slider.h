#pragma once
// A gauge or progress bar: a value between a minimum and a maximum, shown by stretching its
// fill element (an object with a ScreenRect) across the fraction of its own width.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class ScreenRect;

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    ScreenRect* fill = nullptr;

    static void describe(Fields<Slider>& f);

    float value() const { return value_; }
    // Kept within [minValue, maxValue]; a value that is not a number is ignored.
    void setValue(float value);
    // Where the value lies between the ends, from 0 to 1.
    float fraction() const;

protected:
    void onCreated() override;

private:
    void applyToFill();
    float value_ = 0.0f;
};

}  // namespace engine
