// The desktop runner: the device side of the application on a Linux host.
#include "Runner.h"

int main(int argc, char** argv)
{
    return host::runHost(argc, argv);
}
