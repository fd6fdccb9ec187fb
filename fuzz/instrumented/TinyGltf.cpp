// tinygltf compiled from its header into the fuzz targets, so that libFuzzer sees its branches
// and the sanitizers its memory: Debian's libtinygltf is built with neither. The targets' own
// definitions take the place of the shared library's. The game decodes pictures itself.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
