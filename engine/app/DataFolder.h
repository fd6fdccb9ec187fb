#pragma once
// The folder that an explicit --data-dir names, made ready before anything runs: a value that
// cannot hold the progress is a wrong command line, not a run that silently keeps nothing.

#include <filesystem>
#include <string>

namespace engine {

// Makes the folder (and its parents) when missing, each with mode 0700. Returns why it cannot be
// the data folder, naming the path (it is a file, or cannot be created); empty when it can.
std::string prepareDataFolder(const std::filesystem::path& folder);

}  // namespace engine
