#include "core/FirstScene.h"

#include "hall/ui/MainLayer.h"

void firstscene::plugIn()
{
    // The lobby is the first scene, and the hall's exit dialog and sign-in popup plug in.
    MainLayer::plugIntoMainController();
}
