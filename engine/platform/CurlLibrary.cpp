#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary library;
    static bool opened = false;
    static std::once_flag once;
    // Transfers start on the main thread and run on their own; the library is set up once for all of them.
    std::call_once(once, [] { opened = library.open() && library.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return opened ? &library : nullptr;
}

bool CurlLibrary::open() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        Log::Error(std::string("HTTP is not available: libcurl cannot be opened (") + (why ? why : "unknown") + ").");
        return false;
    }
    bool found = true;
    auto bind = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        if (fn == nullptr) {
            Log::Error(std::string("HTTP is not available: libcurl has no ") + name + ".");
            found = false;
        }
    };
    bind(global_init, "curl_global_init");
    bind(easy_init, "curl_easy_init");
    bind(easy_setopt, "curl_easy_setopt");
    bind(easy_getinfo, "curl_easy_getinfo");
    bind(easy_strerror, "curl_easy_strerror");
    bind(easy_cleanup, "curl_easy_cleanup");
    bind(free, "curl_free");
    bind(multi_init, "curl_multi_init");
    bind(multi_add_handle, "curl_multi_add_handle");
    bind(multi_perform, "curl_multi_perform");
    bind(multi_poll, "curl_multi_poll");
    bind(multi_info_read, "curl_multi_info_read");
    bind(multi_remove_handle, "curl_multi_remove_handle");
    bind(multi_cleanup, "curl_multi_cleanup");
    bind(url, "curl_url");
    bind(url_set, "curl_url_set");
    bind(url_get, "curl_url_get");
    bind(url_cleanup, "curl_url_cleanup");
    // The library stays loaded for the rest of the process: transfers may still run at exit.
    return found;
}

}  // namespace engine
