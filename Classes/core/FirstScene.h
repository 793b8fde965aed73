#pragma once
// Which screen start-up shows first is the application module's choice (app/FirstScene.cpp):
// the core starts the main controller and leaves the screens to the module that may name them.

namespace firstscene {

// Makes the first screen the one the main controller opens on start, and plugs in the screens it
// calls on its own (the exit dialog, the sign-in popup). Called once, before the start.
void plugIn();

} // namespace firstscene
