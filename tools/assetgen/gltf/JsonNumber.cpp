/*
 * Rounds a float to its short decimal by printing it as text and parsing that as a double.
 */
#include "tools/assetgen/gltf/JsonNumber.h"

#include <charconv>

#include "engine/core/NumberChars.h"

namespace assetgen {

double jsonNumber(float value) {
    if (value == 0.0f) return 0.0;  // no "-0.0" in the files
    char text[32];
    const auto written = engine::toChars(text, text + sizeof text, value);
    double result = 0.0;
    // Parsing stops at written.ptr, since the rest of the buffer is uninitialised.
    engine::fromChars(text, written.ptr, result);
    return result;
}

}  // namespace assetgen
