#pragma once
// The chat panel of the Pao De Kuai table: the kit's card-table chat panel, drawn with this
// game's art.

#include "table/PokerChatPanel.h"

namespace zmz {

using Emotion = table::PokerChatPanel;

} // namespace zmz
