// The lobby's game list (game_list.json): a hot update can replace it, so it is outside data. Each
// input is the file as the update would leave it in the writable folder, which is searched before
// the bundled resources; the lobby reads it while it builds its pages.

#include "support/FuzzSupport.h"

#include "hall/ui/MainLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    engine::FileUtils::getInstance()->addSearchPath(fuzzsupport::writablePath(), true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(fuzzsupport::writablePath() + "game_list.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Scene* lobby = MainLayer::createScene();
    fuzzsupport::require(lobby != nullptr, "the lobby is built whatever its game list says");
    lobby->retain();
    fuzzsupport::runFrames(1);
    lobby->release();
    fuzzsupport::runFrames(1);
    return 0;
}
