#pragma once
// A gauge or progress bar: a value between a minimum and a maximum, shown by stretching its
// fill element (an object with a ScreenRect) across the fraction of its own width. With a Button
// on the same object it is a control as well: the pointer that holds the button sets the value
// where it is along the slider's width (UiSystem routes it), and the change handlers hear it.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class ScreenRect;
struct ScreenBox;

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
    // The value under a pointer at `x` on the screen, the slider covering `box`; the change
    // handlers run when that changes the value.
    void dragTo(float x, const ScreenBox& box);
    // Code that hears the values a pointer sets (not those set by setValue).
    void addChangeHandler(std::function<void(float)> handler);

protected:
    void onCreated() override;

private:
    void applyToFill();
    float value_ = 0.0f;
    std::vector<std::function<void(float)>> changeHandlers_;
};

}  // namespace engine
