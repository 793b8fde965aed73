#pragma once
// The hall screens that nothing in the client opens yet, by name, so that a person can look at
// one over the running lobby (--open SCREEN).

#include <string>

namespace host {

// Opens the screen; false for a name that is no screen.
bool openScreen(const std::string& name);

// Called every frame: opens the screen once, on the first frame the lobby is the running scene.
// An unknown name is reported then.
void openOverLobby(const std::string& name);

// The names, separated by spaces.
std::string screenNames();

} // namespace host
