#pragma once
// Which addresses a download may start from. Private to engine/net.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// "http://..." or "https://..." (the scheme in any case) with no control characters or blanks.
bool isWebAddress(std::string_view address);
// Any address with the scheme "file:".
bool isFileAddress(std::string_view address);
// The file that `address` names when it is exactly `permitted` (a shippedFileAddress, empty when
// the request names none) and that file is a regular file; empty, with `problem` set, otherwise.
std::filesystem::path permittedFile(const std::string& address, const std::string& permitted,
                                    std::string& problem);

}  // namespace engine
