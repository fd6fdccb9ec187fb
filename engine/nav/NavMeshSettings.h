#pragma once
// How the navigation mesh is built: the size of the agent it is made for and the resolution of
// the voxel grid the walkable surfaces are sampled on. Lengths in metres, angles in degrees.

namespace engine {

struct NavMeshSettings {
    // The walkable area is shrunk by this much from every edge, so an agent centre on the mesh
    // keeps a body of this radius on the ground. Agents with a larger radius still stay on the
    // mesh, but their bodies may overhang its edges.
    float agentRadius = 1.0f;
    // Free height needed above the ground (a horse with its rider).
    float agentHeight = 2.0f;
    // Steps up or down up to this height are walked over.
    float maxClimb = 0.5f;
    // Steeper ground is not walkable. [0, 90)
    float maxSlope = 40.0f;
    // Horizontal and vertical size of one voxel. A finer grid follows edges more closely (to
    // about one cell) and costs build time with the cube of 1 / cellSize; a race track builds in
    // about 15 ms at these values. Half the agent radius erodes the edges by exactly it.
    float cellSize = 0.5f;
    // Agents stand on the mesh up to one cell height above the surface they walk on (the mesh
    // rounds heights up to whole cells), so this is kept small: a horse's hooves touch the track.
    float cellHeight = 0.05f;

    // True when every value is finite and within its limits.
    bool valid() const;
};

}  // namespace engine
