# Writes the build settings file with this build's development flag (cmake -P). A release build
# drops the shipped cross-promotion list, so that its banner downloads the list from
# crossPromoListUrl; development builds and tests keep reading the list the game ships.
file(READ ${INPUT} settings)
if(DEVELOPMENT)
    set(flag true)
else()
    set(flag false)
    string(JSON shipped ERROR_VARIABLE noShippedList TYPE "${settings}" crossPromoShippedList)
    if(NOT noShippedList)
        string(JSON settings REMOVE "${settings}" crossPromoShippedList)
    endif()
endif()
string(JSON settings SET "${settings}" development ${flag})
file(WRITE ${OUTPUT}.tmp "${settings}\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
