# The browser build (Emscripten): every library comes from scripts/web.sh's cache, each under a
# prefix of its own listed in prefixes.txt there, and nothing from the host's /usr, whose
# headers and libraries are for another machine.
set(HR_WEB_CACHE "" CACHE PATH "Library cache of the browser build (scripts/web.sh)")
if(NOT HR_WEB_CACHE)
    if(DEFINED ENV{HR_WEB_CACHE})
        set(HR_WEB_CACHE "$ENV{HR_WEB_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(HR_WEB_CACHE "$ENV{XDG_CACHE_HOME}/horse-racing-web")
    else()
        set(HR_WEB_CACHE "$ENV{HOME}/.cache/horse-racing-web")
    endif()
endif()
if(NOT EXISTS "${HR_WEB_CACHE}/prefixes.txt")
    message(FATAL_ERROR "No libraries for the browser build in ${HR_WEB_CACHE}: "
                        "run scripts/web.sh build")
endif()
file(STRINGS "${HR_WEB_CACHE}/prefixes.txt" HR_WEB_PREFIXES)

# Each prefix is a root the find commands look under, beside Emscripten's own sysroot.
list(APPEND CMAKE_FIND_ROOT_PATH ${HR_WEB_PREFIXES})
set(pkg_config_dirs)
foreach(prefix ${HR_WEB_PREFIXES})
    list(APPEND pkg_config_dirs "${prefix}/lib/pkgconfig" "${prefix}/share/pkgconfig")
endforeach()
list(JOIN pkg_config_dirs ":" pkg_config_dirs)
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
unset(ENV{PKG_CONFIG_PATH})

# Emscripten's clang 14 takes co_await only through <experimental/coroutine> (see
# engine/core/Coroutine.h) and warns that this goes away in a later clang.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Emscripten's own OpenAL, on WebAudio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# No libcurl in a page: downloads are to go through Emscripten's fetch behind engine/net's
# interface. Until then the target is empty, and engine/net's libcurl transfer does not compile.
add_library(PkgConfig::CURL INTERFACE IMPORTED)

# Emscripten ignores exceptions unless told otherwise (a throw would end the program); the engine
# reports bad input with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
