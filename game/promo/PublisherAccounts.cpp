#include "game/promo/PublisherAccounts.h"

#include <algorithm>

#include "engine/app/LinkOpener.h"
#include "game/promo/LinkText.h"

namespace game {

namespace {

constexpr size_t kPrefixLength = 15;
constexpr std::string_view kPrivacyScheme = "http://";
constexpr std::string_view kPrivacyPath = "/privacy/";

bool isPrivacyAddress(std::string_view address) {
    if (address.size() < kPrivacyScheme.size() + kPrivacyPath.size()) return false;
    if (!address.starts_with(kPrivacyScheme) || !address.ends_with(kPrivacyPath)) return false;
    const size_t hostLength = address.size() - kPrivacyScheme.size() - kPrivacyPath.size();
    return engine::isHostName(address.substr(kPrivacyScheme.size(), hostLength));
}

// What is wrong with a row, or empty.
std::string rowProblem(const engine::PublisherAccount& row, const PublisherAccounts& before) {
    if (row.packagePrefix.size() != kPrefixLength) return "packagePrefix must be 15 characters";
    const bool repeated = std::any_of(before.begin(), before.end(), [&row](const auto& other) {
        return other.packagePrefix == row.packagePrefix;
    });
    if (repeated) return "packagePrefix repeats an earlier row's";
    if (row.publisherName.empty() || !isFitForQuery(row.publisherName)) {
        return "publisherName must be URL-encoded text (blanks as '+')";
    }
    if (!isPrivacyAddress(row.privacyAddress)) {
        return "privacyAddress must be http://<host>/privacy/";
    }
    return {};
}

}  // namespace

PublisherAccountsResult readPublisherAccounts(const engine::BuildSettings& build) {
    const std::string off = "the publisher links are off: publisherAccounts ";
    if (!build.publisherAccountsProblem.empty()) {
        return {std::nullopt, off + build.publisherAccountsProblem};
    }
    if (build.publisherAccounts.empty()) {
        return {std::nullopt, off + "is missing from the build settings"};
    }
    PublisherAccounts checked;
    for (const engine::PublisherAccount& row : build.publisherAccounts) {
        if (std::string problem = rowProblem(row, checked); !problem.empty()) {
            return {std::nullopt,
                    off + "row " + std::to_string(checked.size() + 1) + ": " + problem};
        }
        checked.push_back(row);
    }
    return {std::move(checked), {}};
}

const engine::PublisherAccount* findPublisherAccount(const PublisherAccounts& accounts,
                                                     std::string_view bundle) {
    if (bundle.size() < kPrefixLength) return nullptr;
    const std::string_view prefix = bundle.substr(0, kPrefixLength);
    auto it = std::find_if(accounts.begin(), accounts.end(),
                           [prefix](const auto& row) { return row.packagePrefix == prefix; });
    return it == accounts.end() ? nullptr : &*it;
}

}  // namespace game
