#include "wrzjh/ui/Emotion.h"

namespace wrzjh {

const std::array<const char*, 12> kQuickPhrases = {
    "你是哪个单位的，出牌这么慢！! ", "哥们，你敢再慢点不! ", "你快点的，我们还是朋友。", "这牌打的真精彩！ ",
    "呵呵，没了吧! ", "等一下，接个电话.", "喂！你还在不在?", "你要耽误人家约会啦! ",
    "快点吧，牌在你手上都下崽了! ", "朋友，看你打牌可真费劲! ", "朋友，速度，速度!", "哈哈哈，没了吧! ",
};

table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    table::ChatLook look;
    look.background = "zmz/common/bg_common.png";
    look.closeNormal = "zmz/common/btn_close_n.png";
    look.closePressed = "zmz/common/btn_close_d.png";
    look.folder = "zmz/chat/";
    look.phrases.assign(kQuickPhrases.begin(), kQuickPhrases.end());
    look.emoticonTagBase = kExpressionTagBase;
    look.placeholder = "输入，最多17个汉字";
    return table::ChatPanel::create(look, listener);
}

} // namespace wrzjh
