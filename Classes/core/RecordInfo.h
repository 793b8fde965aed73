#pragma once
// One received voice message of the voice queue (the sender's chair and the local file). The
// queue and the entry type live with the data store that owns them.

#include "core/DataManager.h"
