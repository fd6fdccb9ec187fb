/*
 * Turns the raw account table of the build into checked rows and finds one by package prefix.
 * readPublisherAccounts puts each row through rowProblem, along with the rows accepted so far, and
 * keeps either the row or a text saying why it was skipped. The accepted prefixes are therefore
 * distinct, and findPublisherAccount can match at most one of them.
 */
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
    // A text of 15 characters can pass both tests below by sharing one slash between scheme and
    // path; the host length, 15 - 7 - 9, would then wrap round to a huge size_t.
    if (address.size() < kPrivacyScheme.size() + kPrivacyPath.size()) return false;
    if (!address.starts_with(kPrivacyScheme) || !address.ends_with(kPrivacyPath)) return false;
    const size_t hostLength = address.size() - kPrivacyScheme.size() - kPrivacyPath.size();
    return engine::isHostName(address.substr(kPrivacyScheme.size(), hostLength));
}

// What is wrong with a row, or empty.
std::string rowProblem(const engine::PublisherAccount& row, const PublisherAccounts& before) {
    if (!row.formProblem.empty()) return row.formProblem;
    if (row.packagePrefix.size() != kPrefixLength) return "packagePrefix must be 15 characters";
    // Only accepted rows are compared, so the prefix of a skipped row is still free for a later
    // one.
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
        return {{}, {off + build.publisherAccountsProblem}};
    }
    if (build.publisherAccounts.empty()) return {{}, {off + "is missing from the build settings"}};
    PublisherAccountsResult read;
    for (size_t i = 0; i < build.publisherAccounts.size(); ++i) {
        const engine::PublisherAccount& row = build.publisherAccounts[i];
        if (std::string problem = rowProblem(row, read.accounts); !problem.empty()) {
            // Rows are numbered from 1 in the message: index 0 is reported as row 1.
            read.problems.push_back("publisherAccounts row " + std::to_string(i + 1) + ": " +
                                    problem + "; the row is skipped");
            continue;
        }
        read.accounts.push_back(row);
    }
    return read;
}

const engine::PublisherAccount* findPublisherAccount(const PublisherAccounts& accounts,
                                                     std::string_view bundle) {
    if (bundle.size() < kPrefixLength) return nullptr;
    const std::string_view prefix = bundle.substr(0, kPrefixLength);
    auto it = std::find_if(accounts.begin(), accounts.end(),
                           [prefix](const auto& row) { return row.packagePrefix == prefix; });
    // The pointer refers into the caller's vector and is valid only while that vector lives
    // unchanged.
    return it == accounts.end() ? nullptr : &*it;
}

}  // namespace game
