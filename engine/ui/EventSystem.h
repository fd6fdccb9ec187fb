#pragma once
// Marks a scene whose interface takes pointer input; the game checks that its first scene has
// one (a scene without one shows buttons that nobody can press).

#include "engine/core/Component.h"

namespace engine {

class EventSystem : public Component {};

}  // namespace engine
