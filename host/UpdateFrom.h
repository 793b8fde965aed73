#pragma once
// The runner's --update-from: starts the hot-update downloader by hand.

#include <string>

namespace host {

// Starts the downloader on the package at `packageUrl` (a ".zip" address) with the version file
// "version.txt" beside it, storing into <writable>/update/. Reports go to standard output.
void startUpdateFrom(const std::string& packageUrl);

} // namespace host
