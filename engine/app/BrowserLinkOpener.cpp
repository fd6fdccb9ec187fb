#include "engine/app/BrowserLinkOpener.h"

#include <emscripten.h>

// A page function the wasm imports by this name, so at file scope. The address goes over as a
// string argument, never into script text.
EM_JS(void, hr_open_in_new_tab, (const char* address),
      { window.open(UTF8ToString(address), '_blank', 'noopener'); });

namespace engine {

LinkResult BrowserLinkOpener::browse(const std::string& address) {
    hr_open_in_new_tab(address.c_str());
    return LinkResult::Opened;
}

}  // namespace engine
