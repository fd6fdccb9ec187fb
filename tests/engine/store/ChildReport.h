#pragma once
// Runs a body in a forked child and brings back the text it returns, optionally as an
// unprivileged user: these machines run the tests as root, for whom file modes stop nothing (a
// user other than root stays who it is, as modes stop it already).

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace engine::store_test {

// nobody/nogroup on Debian.
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

enum class RunAs { ThisUser, Unprivileged };

// The body's text, or nullopt when the child could not change user or did not end normally.
std::optional<std::string> reportFromChild(RunAs user, const std::function<std::string()>& body);

}  // namespace engine::store_test
