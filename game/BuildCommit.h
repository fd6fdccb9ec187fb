#pragma once
// The commit the program was built from (made at build time by cmake/BuildCommit.cmake).

namespace game_build {
extern const char* const kCommit;
}
