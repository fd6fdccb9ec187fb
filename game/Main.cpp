#include "engine/app/Application.h"
#include "game/GameComponents.h"

int main(int argc, char** argv) {
    const engine::ApplicationInfo info{"horse-racing", HR_VERSION, game::registerGameComponents};
    return engine::runApplication(argc, argv, info);
}
