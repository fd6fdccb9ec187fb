/*
 * Overrides an environment variable for as long as the object lives: the constructor saves the old
 * value before applying the new one, and the destructor applies the saved one.
 */
#include "tests/engine/store/ScopedEnvironment.h"

#include <cstdlib>
#include <utility>

namespace engine::store_test {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied at once, since setenv may invalidate the pointer. An unset variable leaves nullopt,
    // so the destructor unsets it again.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    apply(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    apply(name_, previous_);
}

void ScopedEnvironment::apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace engine::store_test
