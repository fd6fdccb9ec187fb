#pragma once
// The publisher-account table of the build settings, checked: the link buttons find the
// publisher of this game from the first 15 characters of its package identifier.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BuildSettings.h"

namespace game {

using PublisherAccounts = std::vector<engine::PublisherAccount>;

struct PublisherAccountsResult {
    // The rows that serve, in the table's order.
    PublisherAccounts accounts;
    // One text for each row skipped, naming the row and the column, or one for the whole table
    // when it is missing or malformed.
    std::vector<std::string> problems;
};

// The build's table, row by row: a row serves when it has a 15-character package prefix that no
// earlier row has, a publisher name fit for a link and a privacy address "http://<host>/privacy/";
// any other row is skipped, and the others still serve.
PublisherAccountsResult readPublisherAccounts(const engine::BuildSettings& build);

// The row whose package prefix equals the first 15 characters of `bundle`; null for none, and
// for a package identifier shorter than that.
const engine::PublisherAccount* findPublisherAccount(const PublisherAccounts& accounts,
                                                     std::string_view bundle);

}  // namespace game
