/*
 * Prints the float as its shortest decimal text and parses that text as a double.
 */
#include "tools/assetgen/gltf/JsonNumber.h"

#include <charconv>

namespace assetgen {

double jsonNumber(float value) {
    if (value == 0.0f) return 0.0;  // no "-0.0" in the files
    // Ample room: a float's shortest form takes about 15 characters at most.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = 0.0;
    std::from_chars(text, written.ptr, result);
    return result;
}

}  // namespace assetgen
