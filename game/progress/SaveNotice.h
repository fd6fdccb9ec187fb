#pragma once
// One line on the first screen of a run saying that progress cannot be saved, and why: the store
// is read-only or unusable. Shown once per run; the panel stays hidden otherwise.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class SaveNotice : public engine::Component {
public:
    engine::SceneObject* noticePanelGO = nullptr;  // hidden in the scene file
    engine::Label* noticeText = nullptr;

    static void describe(engine::Fields<SaveNotice>& f);

protected:
    void onBeforeFirstFrame() override;
};

}  // namespace game
