#pragma once
// libcurl, opened when the first download starts rather than linked: linking it made every start
// load its TLS, Kerberos and LDAP libraries, a quarter of a start's time, for the few runs that
// download anything. Holds the calls the transfer thread makes. Private to engine/net.

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

class CurlLibrary {
public:
    // Opens `name` (empty: the libcurl this build was made against). Null, with `problem` set to
    // a sentence naming the library, when it cannot be opened or lacks a call.
    static std::unique_ptr<CurlLibrary> open(const std::string& name, std::string& problem);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;

private:
    CurlLibrary() = default;
    bool bind(const std::string& name, std::string& problem);

    void* handle_ = nullptr;
};

}  // namespace engine
