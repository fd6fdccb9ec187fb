#pragma once
// The pieces the link buttons put into addresses as they are, without encoding them: host names
// from the build settings, and query values that must already be fit for a link.

#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace game {

// Dot-separated labels of letters, digits and '-' ("vk.com", "m.facebook.com").
bool isHostName(std::string_view host);

// Nothing in it can end a query value or the address: letters, digits, "-._~+", "%" with two hex
// digits, and ":/?@!$'()*,;". Blanks must already be written as "+".
bool isFitForQuery(std::string_view text);

// `text` as it is when it is fit for a query value; otherwise a warning naming `what`, and the
// text with each unfit byte percent-encoded, so that nothing of it is lost and nothing of it
// changes what the address does.
std::string fitForQuery(engine::Log& log, std::string_view what, std::string_view text);

}  // namespace game
