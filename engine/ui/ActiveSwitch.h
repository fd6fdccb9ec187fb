#pragma once
// Lets scene bindings switch its own object on and off: a button that opens one panel and closes
// another binds SetActive on both. The action works while the object is off, which is when it
// matters; an object that is switched on for the first time comes to life then.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class ActiveSwitch : public Component {
public:
    static void describe(Fields<ActiveSwitch>& f) {
        f.action("SetActive", &ActiveSwitch::SetActive);
    }

    void SetActive(bool active);
};

}  // namespace engine
