/*
 * Works out three link addresses once, before the first frame, and ties each to a button's click.
 * The identifier and the store-page prefix are set first, because the address getters read them
 * from the members. Both share getters go through SharePage, which checks the hosts. A getter that
 * cannot build its address returns an empty text, and its button is wired all the same.
 */
#include "game/promo/KivSocialButtons.h"

#include "engine/app/LinkOpener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/promo/LinkText.h"
#include "game/promo/PublisherAccounts.h"

namespace Tessaly::Utilites {

void KivSocialButtons::describe(engine::Fields<KivSocialButtons>& f) {
    f.field("title", &KivSocialButtons::title)
        .field("description", &KivSocialButtons::description)
        .field("facebookButton", &KivSocialButtons::facebookButton)
        .field("vkButton", &KivSocialButtons::vkButton)
        .field("privacyButton", &KivSocialButtons::privacyButton);
}

void KivSocialButtons::onBeforeFirstFrame() {
    engine::Log& log = world().log();
    bundle = game::fitForQuery(log, "the package identifier", world().build().packageId);
    const std::string& storeHost = world().build().storeWebHost;
    // Otherwise the prefix stays empty, which SharePage takes as the sign that there is no page to
    // share.
    if (engine::isHostName(storeHost)) {
        ANDROID_URL_CONSTANT_PART = "https://" + storeHost + "/store/apps/details?id=";
    }
    SetUpButton(privacyButton, GetPrivacyURL());
    SetUpButton(facebookButton, GetFacebookURL());
    SetUpButton(vkButton, GetVkURL());
}

void KivSocialButtons::SetUpButton(engine::Button* button, const std::string& url) {
    if (!button) {
        world().log().warning("KivSocialButtons: a button is not set, the link " + url +
                              " has no button");
        return;
    }
    // The handler holds the world and its own copy of the address, not this component, so later
    // changes to the members do not alter what a click opens. The world is held by reference and
    // must outlive the handler.
    engine::World& gameWorld = world();
    // An empty address goes to the opener too, which refuses it: the button opens nothing.
    button->addClickHandler([&gameWorld, url] {
        if (auto* links = gameWorld.service<engine::LinkOpener>()) links->open(url);
    });
}

std::string KivSocialButtons::GetPrivacyURL() {
    const game::PublisherAccountsResult read = game::readPublisherAccounts(world().build());
    for (const std::string& problem : read.problems) {
        world().log().error("KivSocialButtons: " + problem);
    }
    // The row lies inside the local result, so the address is returned by value. Problems with
    // other rows are logged above but do not stop this lookup.
    if (const auto* row = game::findPublisherAccount(read.accounts, bundle)) {
        return row->privacyAddress;
    }
    world().log().error("Tessaly.Utilites.KivSocialButtons: Unknown account");
    return {};
}

std::string KivSocialButtons::GetFacebookURL() {
    const std::string page =
        SharePage("facebookShareHost", world().build().facebookShareHost, "/sharer.php");
    return page.empty() ? page : page + "u=" + ANDROID_URL_CONSTANT_PART + bundle;
}

std::string KivSocialButtons::GetVkURL() {
    const std::string page = SharePage("vkShareHost", world().build().vkShareHost, "/share.php");
    if (page.empty()) return page;
    engine::Log& log = world().log();
    std::string url = page + "url=" + ANDROID_URL_CONSTANT_PART + bundle;
    // An empty title leaves the parameter out altogether. Encoding keeps the text inside its own
    // value: "A&B" becomes "A%26B" and cannot begin another parameter.
    if (!title.empty()) url += "&title=" + game::fitForQuery(log, "KivSocialButtons title", title);
    if (!description.empty()) {
        url +=
            "&description=" + game::fitForQuery(log, "KivSocialButtons description", description);
    }
    return url;
}

std::string KivSocialButtons::SharePage(const char* setting, const std::string& host,
                                        const char* path) {
    if (!engine::isHostName(host)) {
        world().log().error(
            std::string("KivSocialButtons: the build settings have no well-formed ") + setting +
            ", that share button opens nothing");
        return {};
    }
    if (ANDROID_URL_CONSTANT_PART.empty()) {
        world().log().error(std::string("KivSocialButtons: the build settings have no well-formed "
                                        "storeWebHost, so there is no store page to share from ") +
                            setting);
        return {};
    }
    // Ends in "?" so that a caller can append its first parameter directly and join later ones
    // with "&".
    return "http://" + host + path + "?";
}

}  // namespace Tessaly::Utilites
