#pragma once
// Click handlers for the more-games and rate buttons: the store's search for every game of the
// publisher of this game, and this game's own store page. The publisher comes from the package
// identifier through the publisher-account table of the build settings; without a row for this
// game the more-games button opens nothing and logs one error on each click (and one for each
// row of the table that is skipped).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "game/promo/PublisherAccounts.h"

namespace game {

class URLButton : public engine::Component {
public:
    static void describe(engine::Fields<URLButton>& f);

    void FreeGamesBtn();
    void RateUs();

protected:
    void onCreated() override;

private:
    void SetCompanyName(const PublisherAccounts& accounts);
    void Open(const std::string& url);

    std::string bundle;
    std::string companyName;
};

}  // namespace game
