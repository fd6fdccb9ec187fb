#pragma once
// A banner for another game of the publisher: it downloads the list of the publisher's games,
// drops the entries whose package is no identifier and this game from it, picks one at random,
// downloads its picture and shows it on the banner's canvas; a tap opens that game's store page and
// hides the banner. The canvas must start disabled: only a shown picture enables it. Downloads go
// through the world's Downloads; the list is the build's shipped one when the build names one (its
// pictures are shipped files beside it: development builds and tests), otherwise the server's
// (a release build).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/net/Downloads.h"
#include "game/promo/CrossGame.h"

namespace engine {
class Canvas;
class Picture;
}  // namespace engine

namespace game {

class CrossPromoBanner : public engine::Component {
public:
    static void describe(engine::Fields<CrossPromoBanner>& f);

    bool showOnStart = false;
    bool onceShow = false;
    float delay = 0.0f;
    bool removeThisApp = false;
    // Empty takes the build's crossPromoListUrl.
    std::string bannerServerURL;
    std::string bannerAppURL;
    engine::Picture* uiBannerImg = nullptr;
    std::vector<CrossGame> tempBase;

    engine::Canvas* CanvasBanner() const;

    void Show();
    void BtnBanner();
    std::string GetCompanyName() const;

protected:
    void onBeforeFirstFrame() override;

private:
    engine::Routine ShowBanner();
    void Init(const std::string& _txtFile);
    void RemoveThis();
    engine::DownloadRequest ListRequest(const engine::Downloads& downloads,
                                        const std::string& platform) const;
    engine::DownloadRequest PictureRequest(const engine::Downloads& downloads,
                                           const CrossGame& game) const;
    void SetBanner(std::shared_ptr<engine::Image> picture);
};

}  // namespace game
