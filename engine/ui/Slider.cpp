/*
 * Keeps a value between two ends and mirrors it in the fill element's horizontal anchors. Code and
 * pointer both go through setValue, which clamps and updates the fill; dragTo alone runs the
 * change handlers, so a handler may call setValue without setting them off again.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

void Slider::describe(Fields<Slider>& f) {
    f.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("fill", &Slider::fill);
}

void Slider::onCreated() {
    setValue(value_);
}

void Slider::setValue(float value) {
    if (std::isnan(value)) return;
    // The ends may be given in reverse, but clamp needs them in order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value_ = glm::clamp(value, low, high);
    applyToFill();
}

float Slider::fraction() const {
    // The span keeps its sign: from 10 down to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : (value_ - minValue) / span;
}

void Slider::dragTo(float x, const ScreenBox& box) {
    const float width = box.size().x;
    if (!(width > 0.0f)) return;
    const float share = glm::clamp((x - box.min.x) / width, 0.0f, 1.0f);
    const float before = value_;
    setValue(minValue + share * (maxValue - minValue));
    // Compared after clamping, so a pointer dragged on past an end stays silent.
    if (value_ == before) return;
    // A copy: a handler may add another.
    const std::vector<std::function<void(float)>> handlers = changeHandlers_;
    for (const auto& handler : handlers) {
        if (handler) handler(value_);
    }
}

void Slider::addChangeHandler(std::function<void(float)> handler) {
    changeHandlers_.push_back(std::move(handler));
}

void Slider::applyToFill() {
    if (!fill) return;
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = fraction();
}

}  // namespace engine
