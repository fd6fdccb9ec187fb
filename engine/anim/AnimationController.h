#pragma once
// Plays a model's clips through a state machine described in a data file, steered by named
// parameters that game code sets. Put it on the model's root object (or on a node below it, like
// the jockey's): it plays the clips of the nearest ModelClips on its object or above, moving the
// nodes the clips name below that object.
//
//   auto& anim = horse.add<engine::AnimationController>("anim/horse.controller.json");
//   anim.setFloat("Speed", 12.0f);
//   anim.setTrigger("Jump");
//
// The description is read when the controller first comes to life or is first asked for a
// parameter, through the world's AnimationSystem (which also advances it every frame). A name
// the description does not list, or one used with the wrong kind, is logged as a warning once
// per name and changes nothing. A description that cannot be read is logged as an error; the
// controller then does nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ControllerGraph.h"
#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class AnimationSystem;
class NodeBinding;
class StatePlayer;

class AnimationController : public Component {
public:
    // Designer field: the asset path of the description ("anim/horse.controller.json"). Read
    // once; changing it later has no effect.
    std::string controller;
    static void describe(Fields<AnimationController>& f) {
        f.field("controller", &AnimationController::controller);
    }

    AnimationController();
    explicit AnimationController(std::string descriptionPath);
    ~AnimationController() override;

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int32_t value);
    int32_t getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // The clips of the description's list that the model has, in the description's order.
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const;
    // The name of the state playing now; empty while the controller has no description.
    std::string_view currentState() const;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class AnimationSystem;

    // Called by the system with the frame's game time.
    void advance(float seconds, bool posing);
    StatePlayer* player() const;
    NodeBinding* binding() const;
    void load() const;
    void bind() const;
    // The index of a parameter of that kind, or -1 after a warning.
    int parameter(std::string_view name, ParameterKind kind) const;
    void warnOnce(const std::string& key, const std::string& message) const;

    // Loaded on first need, which may come through a const getter.
    mutable std::unique_ptr<StatePlayer> player_;
    mutable std::unique_ptr<NodeBinding> binding_;
    mutable bool loadTried_ = false;
    mutable bool bindTried_ = false;
    mutable std::vector<std::string> warned_;
    std::vector<NodePose> pose_;
    AnimationSystem* system_ = nullptr;  // while enlisted
    size_t slot_ = 0;                    // its place in the system's list
};

}  // namespace engine
