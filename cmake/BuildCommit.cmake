# Writes OUTPUT, a C++ file defining game_build::kCommit: the commit the build is made from
# (git describe, "-dirty" when the checkout has changes), or "unknown" outside a git checkout.
# Run at every build; the file is only rewritten when the commit changes, so nothing else
# recompiles.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
endif()
set(text "// Made by cmake/BuildCommit.cmake at build time.\n#include \"game/BuildCommit.h\"\n\nnamespace game_build {\nconst char* const kCommit = \"${commit}\";\n}\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
