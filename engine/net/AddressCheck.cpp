/*
 * Decides which addresses may be read: a web address by its scheme and characters, a file address
 * only by being equal to the permitted one. Only permittedFile touches the disk.
 */
#include "engine/net/AddressCheck.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {

namespace {

// The scheme has to be given in lower case, as only the address is folded. The length test
// protects std::equal, which reads scheme.size() characters of the address.
bool startsWithScheme(std::string_view address, std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), address.begin(), [](char want, char have) {
        return want == std::tolower(static_cast<unsigned char>(have));
    });
}

// As unsigned values, bytes from 0x80 up, such as those of UTF-8 text, pass.
bool plain(std::string_view address) {
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

bool isWebAddress(std::string_view address) {
    const bool web = (startsWithScheme(address, "http://") && address.size() > 7) ||
                     (startsWithScheme(address, "https://") && address.size() > 8);
    return web && plain(address);
}

bool isFileAddress(std::string_view address) {
    return startsWithScheme(address, "file:");
}

// Compared as written: a file address is never decoded or resolved, so no spelling of it can
// reach another file than the one the caller permitted.
std::filesystem::path permittedFile(const std::string& address, const std::string& permitted,
                                    std::string& problem) {
    // An empty permitted allows nothing, not even an empty address that would compare equal.
    if (permitted.empty() || address != permitted) {
        problem = "a file: address can be read only where the game allows that one shipped file";
        return {};
    }
    const std::filesystem::path file = address.substr(std::string_view("file://").size());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "the shipped file " + file.string() + " is missing";
        return {};
    }
    return file;
}

}  // namespace engine
