#pragma once
// Reading back what is still sound in a damaged store, without writing a byte of it: the
// settings a fresh store can start from, and an honest list of what could not be kept.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StoreDatabase.h"

namespace engine::store {

struct Salvage {
    SettingsMap values;                 // rows that read back as sound settings
    std::vector<std::string> lostKeys;  // rows that did not, each "'key' (why)", printable
    std::string unreadable;             // why rows could not be read at all; empty when none
};

// Reads `file` (the main file only: a log beside it is not read) into memory and the settings
// table from that copy, row by row from both ends so a broken page loses only its own rows. A
// file shorter than its pages is read twice, with the missing bytes as zeros and as ones: a row
// that does not read the same both times had bytes in the missing part and is lost.
Salvage salvageSettings(const std::filesystem::path& file);

// Reads the main file of a store, no bigger than a store can be, into `bytes`; why it could not,
// else nullopt.
std::optional<std::string> readStoreFile(const std::filesystem::path& file, std::string& bytes);

// `text` for a log line: bytes outside printable ASCII escaped, at most a few dozen shown.
std::string printable(std::string_view text);

}  // namespace engine::store
