#pragma once
// Builds the node hierarchy of a model file under an object while a scene is being built, so
// that scene files can refer to a model's nodes by path like to any other object. The assets
// module provides the implementation as a world service; without one, a scene that names a
// model is refused.

#include <string>

namespace engine {

class SceneObject;

class ModelExpander {
public:
    // Creates objects for the scene under construction.
    class ObjectMaker {
    public:
        virtual SceneObject& makeChild(SceneObject& parent, std::string name) = 0;

    protected:
        ~ObjectMaker() = default;
    };

    virtual ~ModelExpander() = default;
    // Adds the model's nodes (with their meshes, looks and clips) below `root`. Returns an empty
    // text on success, otherwise what went wrong.
    virtual std::string expand(const std::string& source, SceneObject& root,
                               ObjectMaker& maker) = 0;
};

}  // namespace engine
