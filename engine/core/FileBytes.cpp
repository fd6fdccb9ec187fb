/*
 * Moves whole files between disk and memory and reports filesystem failures as text. Reading
 * checks the kind of file, then its size, and only then allocates and reads. Writing goes through
 * one helper, either straight onto a target that exists but is not a regular file, or into a
 * neighbouring part file that replaces the target once complete.
 */
#include "engine/core/FileBytes.h"

#include <fstream>

namespace engine {

bool readFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                   std::vector<unsigned char>& out, std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "there is no such file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        problem = "cannot read the file: " + error.message();
        return false;
    }
    // Checked before `out` grows, so an oversized file costs no allocation; a size equal to the
    // limit passes.
    if (size > maxBytes) {
        problem = "the file holds " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(maxBytes) + " allowed";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    // A file that shrank since its size was taken ends this read early and fails the stream; `out`
    // stays resized, so its content means nothing after a false return.
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        problem = "cannot read the file";
        return false;
    }
    return true;
}

namespace {

// Empty when every byte reached `target`: a full disk often shows only when the buffer is
// flushed or the file closed. Messages name `shown`, the file the caller asked for.
std::string writeStraight(const std::filesystem::path& target, const std::filesystem::path& shown,
                          std::span<const unsigned char> bytes) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot open '" + shown.string() + "' for writing";
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
    if (out.fail()) return "cannot write '" + shown.string() + "' (is the disk full?)";
    return {};
}

}  // namespace

std::string writeFileBytes(const std::filesystem::path& file,
                           std::span<const unsigned char> bytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return writeStraight(file, file, bytes);
    }
    std::filesystem::path part = file;
    part += ".part";
    std::string problem = writeStraight(part, file, bytes);
    if (problem.empty()) {
        std::filesystem::rename(part, file, error);
        if (error) problem = "cannot write '" + file.string() + "': " + error.message();
    }
    // The message is already built, so `error` can be reused and the removal's own outcome
    // ignored.
    if (!problem.empty()) std::filesystem::remove(part, error);
    return problem;
}

}  // namespace engine
