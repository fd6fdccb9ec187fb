#pragma once
// The standard coroutine names, wherever the standard library keeps them. libc++ 13 (the one
// Emscripten 3.1.6 ships) has them only in <experimental/coroutine>, which its clang 14 still
// accepts for co_await and co_return; the names are brought into std so callers spell them the
// C++20 way on every build.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
