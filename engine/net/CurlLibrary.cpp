/*
 * Loads libcurl at run time and fills the function pointers of CurlLibrary by symbol name. open
 * loads the library and then has bind look the calls up; it hands out an object only when all of
 * them were found, so its holder need not test them for null. Either step that fails leaves its
 * reason in problem.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

// Binds one call by its curl name; false when the library lacks it.
template <typename Call>
bool lookUp(void* handle, const char* symbol, Call& call) {
    // dlsym knows only the name, so the pointer's type in the header must match curl's own
    // declaration.
    call = reinterpret_cast<Call>(dlsym(handle, symbol));
    return call != nullptr;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::open(const std::string& name, std::string& problem) {
    const std::string file = name.empty() ? HR_CURL_LIBRARY : name;
    std::unique_ptr<CurlLibrary> library(new CurlLibrary);
    // RTLD_NOW makes an unresolvable symbol fail here instead of at a later call.
    library->handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library->handle_) {
        const char* detail = dlerror();
        problem = "downloads need " + file + ", which could not be loaded" +
                  (detail ? std::string(" (") + detail + ")" : std::string());
        return nullptr;
    }
    // Returning null destroys library, whose destructor closes the handle.
    if (!library->bind(file, problem)) return nullptr;
    return library;
}

bool CurlLibrary::bind(const std::string& name, std::string& problem) {
    const char* missing = nullptr;
    auto need = [&](const char* symbol, auto& call) {
        // Keeps the first missing name and skips the remaining lookups.
        if (!missing && !lookUp(handle_, symbol, call)) missing = symbol;
    };
    need("curl_global_init", global_init);
    need("curl_global_cleanup", global_cleanup);
    need("curl_easy_init", easy_init);
    need("curl_easy_cleanup", easy_cleanup);
    need("curl_easy_setopt", easy_setopt);
    need("curl_easy_getinfo", easy_getinfo);
    need("curl_easy_strerror", easy_strerror);
    need("curl_multi_init", multi_init);
    need("curl_multi_cleanup", multi_cleanup);
    need("curl_multi_add_handle", multi_add_handle);
    need("curl_multi_remove_handle", multi_remove_handle);
    need("curl_multi_perform", multi_perform);
    need("curl_multi_poll", multi_poll);
    need("curl_multi_wakeup", multi_wakeup);
    need("curl_multi_info_read", multi_info_read);
    if (!missing) return true;
    problem = "downloads need " + name + ", which lacks " + missing + " (too old a libcurl)";
    return false;
}

CurlLibrary::~CurlLibrary() {
    if (handle_) dlclose(handle_);
}

}  // namespace engine
