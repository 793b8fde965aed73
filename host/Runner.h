#pragma once

namespace host {

// Starts the application as the device does and runs the frame loop at 60 Hz on the real clock
// until the run length is over, the director ends or the process is interrupted. Returns the
// process exit code.
int runHost(int argc, char** argv);

} // namespace host
