/*
 * Works through the values in order, replacing each one's placeholder in a copy of the format.
 */
#include "game/promo/FormatText.h"

namespace game {

std::string formatText(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text(format);
    size_t index = 0;
    for (std::string_view value : values) {
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

}  // namespace game
