/*
 * Words the size-limit error, giving the cap in plain bytes.
 */
#include "engine/net/TransferText.h"

namespace engine {

std::string tooLargeText(size_t maxBytes) {
    return "the download is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace engine
