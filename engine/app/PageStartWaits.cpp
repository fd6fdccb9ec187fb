#include "engine/app/StartWaits.h"

namespace engine {

std::vector<StartWait> pageStartWaits() {
    return {};
}

}  // namespace engine
