# Recast/Detour 1.5.1 ships neither pkg-config nor CMake files: headers under recastnavigation/,
# libraries Recast, Detour and DetourCrowd. Wrapped here as one imported target.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(Recast::Navigation INTERFACE IMPORTED)
target_include_directories(Recast::Navigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(Recast::Navigation INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
                      ${RECAST_LIBRARY})
