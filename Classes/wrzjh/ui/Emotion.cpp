#include "wrzjh/ui/Emotion.h"

namespace wrzjh {

table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    table::ChatLook look = table::chatLookIn("zmz/common/", "zmz/chat/", kQuickPhrases, kExpressionTagBase);
    look.placeholder = "输入，最多17个汉字";
    return table::ChatPanel::create(look, listener);
}

} // namespace wrzjh
