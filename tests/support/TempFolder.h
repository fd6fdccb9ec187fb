#pragma once
// A folder of its own under the system's temp folder, removed with everything in it at the end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "hr-test") {
        std::random_device entropy;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        // create_directory tells whether it made the folder: try again while the name is taken.
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base / (std::string(prefix) + "-" + std::to_string(getpid()) + "-" +
                            std::to_string(entropy()));
            std::error_code error;
            if (std::filesystem::create_directory(path_, error)) return;
        }
        ADD_FAILURE() << "cannot create a folder under " << base;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
