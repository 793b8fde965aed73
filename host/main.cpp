// The desktop runner. Until the application start-up lands it only proves the library links.
#include "core/ZTLog.h"

int main()
{
    ZTInfo("host", "%s", "appshell host runner");
    return 0;
}
