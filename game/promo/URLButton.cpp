/*
 * Opens store links for two buttons, using the identifier that onCreated makes ready once. RateUs
 * needs nothing more, while FreeGamesBtn reads and checks the account table anew on each click to
 * find the publisher's name. Both end in Open, which does nothing when the world has no
 * LinkOpener.
 */
#include "game/promo/URLButton.h"

#include "engine/app/LinkOpener.h"
#include "engine/app/StoreLinks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/promo/LinkText.h"

namespace game {

void URLButton::describe(engine::Fields<URLButton>& f) {
    f.action("FreeGamesBtn", &URLButton::FreeGamesBtn).action("RateUs", &URLButton::RateUs);
}

void URLButton::onCreated() {
    bundle = fitForQuery(world().log(), "the package identifier", world().build().packageId);
}

void URLButton::SetCompanyName(const PublisherAccounts& accounts) {
    if (const auto* row = findPublisherAccount(accounts, bundle)) companyName = row->publisherName;
}

void URLButton::FreeGamesBtn() {
    const PublisherAccountsResult table = readPublisherAccounts(world().build());
    for (const std::string& problem : table.problems) world().log().error("URLButton: " + problem);
    // With no publisher the search would list every game in the store: it opens nothing.
    if (!findPublisherAccount(table.accounts, bundle)) {
        world().log().error("URLButton: Unknown account");
        return;
    }
    // The lookup above has succeeded, so this sets the name; without a matching row SetCompanyName
    // would leave the previous one in place.
    SetCompanyName(table.accounts);
    if (world().isDevelopmentBuild()) world().log().info(companyName);
    Open(engine::publisherSearchLink(companyName));
}

void URLButton::RateUs() {
    if (world().isDevelopmentBuild()) world().log().info(bundle);
    Open(engine::storePageLink(bundle));
}

void URLButton::Open(const std::string& url) {
    if (auto* links = world().service<engine::LinkOpener>()) links->open(url);
}

}  // namespace game
