#pragma once
// What the widgets of the Pao De Kuai table tell the table scene: the table kit's listeners.

#include "table/TableListeners.h"

namespace zmz {

using TopMenuListener = table::TopMenuListener;
using PlayerInfoListener = table::PlayerInfoListener;
using CallScoreListener = table::CallScoreListener;
using TakeoutListener = table::TakeoutListener;
using HandCardsListener = table::HandCardsListener;
using ClockListener = table::ClockListener;
using ResultListener = table::ResultListener;
using EmotionListener = table::EmotionListener;

} // namespace zmz
