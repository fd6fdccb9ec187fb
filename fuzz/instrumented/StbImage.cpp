// stb_image compiled from its header into the fuzz targets, so that libFuzzer sees its branches
// and the sanitizers its memory: Debian's libstb is built with neither. The targets' own
// definitions take the place of the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
