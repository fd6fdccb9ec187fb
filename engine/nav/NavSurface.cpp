#include "engine/nav/NavSurface.h"

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace engine {

void NavSurface::onEnabled() {
    // Without a Navigation service nothing walks here; one created later enrolls live surfaces.
    if (Navigation* navigation = world().service<Navigation>()) navigation->enroll(*this);
}

void NavSurface::onDisabled() {
    if (navigation_) navigation_->withdraw(*this);
}

}  // namespace engine
