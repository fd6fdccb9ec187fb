// hr-assetgen: writes every generated asset into the folder given on the command line. The build
// runs it; a failure exits non-zero so the build stops.

#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "tools/assetgen/AssetCatalogue.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string_view(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: hr-assetgen ASSET_FOLDER\n");
        return 2;
    }
    engine::Log log;
    return assetgen::writeAssets(argv[1], log) ? 0 : 1;
}
