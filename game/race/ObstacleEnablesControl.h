#pragma once
// A marker that scene data may put on an obstacle; it has no fields and no behaviour, and no
// code looks for it.

#include "engine/core/Component.h"

namespace game {

class ObstacleEnablesControl : public engine::Component {};

}  // namespace game
