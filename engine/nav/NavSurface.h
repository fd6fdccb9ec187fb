#pragma once
// Marks ground that navigation agents walk on: the triangles of the MeshShape on its object
// and, with includeChildren, those of every MeshShape on its active descendants, in world
// space. A MeshShape counts whether or not it is enabled (hiding a mesh keeps the ground). Only
// upward faces are walkable: counter-clockwise seen from above, as Mesh.h winds outer faces.
//
// Enabling or disabling a surface makes the world's Navigation build its mesh again when next
// needed; other changes (includeChildren, moves, meshes) need Navigation::rebuild().

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class Navigation;

class NavSurface : public Component {
public:
    bool includeChildren = false;

    static void describe(Fields<NavSurface>& f) {
        f.field("includeChildren", &NavSurface::includeChildren);
    }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class Navigation;
    Navigation* navigation_ = nullptr;  // while enrolled
};

}  // namespace engine
