/*
 * Asks PlayerData for a pending notice before the component's first frame and, when there is one,
 * writes it into the label before activating the panel.
 */
#include "game/progress/SaveNotice.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"

namespace game {

void SaveNotice::describe(engine::Fields<SaveNotice>& f) {
    f.field("noticePanelGO", &SaveNotice::noticePanelGO)
        .field("noticeText", &SaveNotice::noticeText);
}

void SaveNotice::onBeforeFirstFrame() {
    PlayerData* data = PlayerData::instance.get();
    // Checked before takeSaveNotice, so an incompletely wired scene does not take the notice.
    if (!data || !noticePanelGO || !noticeText) return;
    const std::string notice = data->takeSaveNotice();
    if (notice.empty()) return;
    noticeText->text = notice;
    noticePanelGO->setActive(true);
}

}  // namespace game
