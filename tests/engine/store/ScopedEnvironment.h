#pragma once
// Sets or unsets one environment variable for a scope and puts the old value back afterwards.

#include <optional>
#include <string>

namespace engine::store_test {

class ScopedEnvironment {
public:
    // nullopt unsets the variable.
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void apply(const std::string& name, const std::optional<std::string>& value);

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace engine::store_test
