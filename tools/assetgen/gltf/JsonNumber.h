#pragma once
// Floats for JSON files: the shortest decimal that reads back as the same float, held in a
// double so the JSON writer prints "0.1" rather than the double nearest the float 0.1.

namespace assetgen {

double jsonNumber(float value);

}  // namespace assetgen
