#pragma once
// The pieces the link buttons and the banner put into addresses as they are, without encoding
// them: query values that must already be fit for a link, and package identifiers. (Host names
// are checked by engine::isHostName.)

#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace game {

// Letters, digits, '_' and '.', at least one: all that a package identifier from outside (the
// cross-promotion list) may bring into a store link.
bool isPackageIdentifier(std::string_view text);

// Nothing in it can end a query value or the address: letters, digits, "-._~+", "%" with two hex
// digits, and ":/?@!$'()*,;". Blanks must already be written as "+".
bool isFitForQuery(std::string_view text);

// `text` as it is when it is fit for a query value; otherwise a warning naming `what`, and the
// text with each unfit byte percent-encoded, so that nothing of it is lost and nothing of it
// changes what the address does.
std::string fitForQuery(engine::Log& log, std::string_view what, std::string_view text);

}  // namespace game
