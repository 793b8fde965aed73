/*
 * The constructor is defaulted here, so creating a record adds no work.
 */
#include "ddz/LordPlayerInfo.h"

namespace ddz {

LordPlayerInfo::LordPlayerInfo() = default;

} // namespace ddz
