#pragma once
// The publisher-account table of the build settings, checked: the link buttons find the
// publisher of this game from the first 15 characters of its package identifier.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BuildSettings.h"

namespace game {

using PublisherAccounts = std::vector<engine::PublisherAccount>;

struct PublisherAccountsResult {
    std::optional<PublisherAccounts> accounts;
    std::string problem;  // set when accounts is empty; names the row and the column
};

// The build's table when it has rows and each has a 15-character package prefix of its own, a
// publisher name fit for a link and a privacy address "http://<host>/privacy/".
PublisherAccountsResult readPublisherAccounts(const engine::BuildSettings& build);

// The row whose package prefix equals the first 15 characters of `bundle`; null for none, and
// for a package identifier shorter than that.
const engine::PublisherAccount* findPublisherAccount(const PublisherAccounts& accounts,
                                                     std::string_view bundle);

}  // namespace game
