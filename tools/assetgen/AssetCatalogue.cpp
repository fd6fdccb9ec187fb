/*
 * Lists the generated files as pairs of a relative path and a function that makes the bytes, then
 * writes them in list order. Models, canvases, sounds and text each pass through their own
 * encoding step inside that function, so the writer sees nothing but bytes. An entry does this
 * work when its make is called, not when the list is built. The house ads and the farm banner draw
 * with one shared horse, which their entries keep alive.
 */
#include "tools/assetgen/AssetCatalogue.h"

#include <memory>

#include "tools/assetgen/OutputFile.h"
#include "tools/assetgen/ads/AdPosters.h"
#include "tools/assetgen/gltf/GlbWriter.h"
#include "tools/assetgen/models/FenceModel.h"
#include "tools/assetgen/models/HorseAsset.h"
#include "tools/assetgen/models/HurdleModel.h"
#include "tools/assetgen/models/PaddockModel.h"
#include "tools/assetgen/models/StableModel.h"
#include "tools/assetgen/models/StartGateModel.h"
#include "tools/assetgen/models/TrackModel.h"
#include "tools/assetgen/models/TreeModel.h"
#include "tools/assetgen/promo/CrossPromoAssets.h"
#include "tools/assetgen/sound/ClickSound.h"
#include "tools/assetgen/sound/GallopSound.h"
#include "tools/assetgen/sound/WavFile.h"
#include "tools/assetgen/texture/CoatTextures.h"
#include "tools/assetgen/texture/GameIcon.h"
#include "tools/assetgen/texture/SilkTextures.h"
#include "tools/assetgen/texture/WayArrow.h"
#include "tools/assetgen/track/TrackLayoutFile.h"

namespace assetgen {

namespace {

// The builder is captured by value because the returned function outlives this call. A plain
// function name arrives as a pointer, so named builders and lambdas both fit.
template <typename Build>
std::function<std::vector<uint8_t>()> glb(Build build) {
    return [build] { return encodeGlb(build()); };
}

}  // namespace

std::vector<AssetFile> assetCatalogue() {
    std::vector<AssetFile> files = {
        {"models/horse.glb", glb(buildHorseModel)},
        {"models/hurdle.glb", glb(buildHurdleModel)},
        {"models/fence.glb", glb(buildFenceModel)},
        {"models/startgate.glb", glb(buildStartGateModel)},
        {"models/stable.glb", glb(buildStableModel)},
        {"models/paddock.glb", glb(buildPaddockModel)},
        {"models/track.glb", glb(buildTrackModel)},
    };
    for (int kind = 0; kind < kTreeKinds; ++kind) {
        files.push_back({"models/tree" + std::to_string(kind) + ".glb",
                         glb([kind] { return buildTreeModel(kind); })});
    }
    // These counts decide which paths exist, so raising one also calls for new paths in
    // HR_ASSET_FILES; the generator test compares the two sets.
    for (int i = 0; i < kCoatCount; ++i) {
        files.push_back(
            {"textures/coat" + std::to_string(i) + ".png", [i] { return paintCoat(i).png(); }});
    }
    for (int i = 0; i < kSilkCount; ++i) {
        files.push_back(
            {"textures/silk" + std::to_string(i) + ".png", [i] { return paintSilk(i).png(); }});
    }
    files.push_back(
        {"sounds/click.wav", [] { return encodeWav(synthesizeClick(), kClickSampleRate); }});
    files.push_back(
        {"sounds/gallop.wav", [] { return encodeWav(synthesizeGallop(), kGallopSampleRate); }});
    files.push_back({"tracks/oval.json", [] {
                         const std::string text = trackLayoutJson();
                         return std::vector<uint8_t>(text.begin(), text.end());
                     }});
    // The house ads share one horse, so the model is built and each coat painted only once.
    const auto horse = std::make_shared<PosterHorse>();
    using PaintAd = Canvas (*)(PosterHorse&);
    // The painters share one signature, so a table of function pointers serves them all. Each
    // entry holds its own shared pointer to the horse, which therefore outlives this function.
    const std::pair<const char*, PaintAd> ads[] = {{"ads/horses.png", paintHorsesPoster},
                                                   {"ads/shop.png", paintShopPoster},
                                                   {"ads/stables.png", paintStablesPoster},
                                                   {"ads/banner.png", paintBanner}};
    for (const auto& [path, paint] : ads)
        // Copied: clang 14 cannot capture a structured binding.
        files.push_back({path, [horse, paint = paint] { return paint(*horse).png(); }});
    files.push_back({"promo/games.txt", [] {
                         const std::string text = crossPromoListText();
                         return std::vector<uint8_t>(text.begin(), text.end());
                     }});
    files.push_back({"promo/horsefarm.png", [horse] { return paintFarmBanner(*horse).png(); }});
    // Stored without a wrapper: unlike the coat and silk painters, this one already returns the
    // encoded bytes, as does the icon painter below.
    files.push_back({"ui/way-arrow.png", paintWayArrow});
    for (const int size : kGameIconSizes)
        files.push_back(
            {"icons/" + std::to_string(size) + ".png", [size] { return paintGameIcon(size); }});
    return files;
}

// Each asset is made just before it is written, and its bytes are released before the next one. A
// failure leaves the files already written in place and skips the rest: if the models folder is
// blocked, the first entry fails and no texture is made.
bool writeAssets(const std::filesystem::path& folder, engine::Log& log) {
    for (const AssetFile& file : assetCatalogue()) {
        std::string error;
        if (!writeFileAtomically(folder / file.path, file.make(), error)) {
            log.error("asset generator: " + error);
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
