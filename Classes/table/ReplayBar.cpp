/*
 * Builds the replay bar and its close prompt on the root layout and wires the buttons to the
 * replay player. The player is not stored: it is looked up as the table's parent when needed, and
 * without such a parent the call is dropped. Exit only opens the prompt, whose OK button asks the
 * player to close. Buttons and prompt are found again by tag, so other children of the root must
 * not use tags 1 to 5.
 */
#include "table/ReplayBar.h"

#include "table/TableDialog.h"

#include "core/VisibleRect.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace table {

ReplayHost* replayHostOf(const engine::Node* node)
{
    return node != nullptr ? dynamic_cast<ReplayHost*>(node->getParent()) : nullptr;
}

engine::Node* ReplayBar::add(engine::ui::Layout* root, engine::Node* table, const ReplayBarLook& look)
{
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const float w = visible.width;
    const float h = visible.height;
    const std::string& dir = look.folder;
    engine::Sprite* bar = addDialogImage(root, dir + "btn_replay_normal_back.png", {w / 2, h / 2 - look.belowMiddle}, {0.5f, 0.5f}, 500);
    const float bw = bar->getContentSize().width;
    // `table` is held as a bare pointer, so it must outlive the buttons that carry this helper.
    auto host = [table](const std::function<void(ReplayHost&)>& call) {
        if (ReplayHost* player = replayHostOf(table)) {
            call(*player);
        }
    };
    struct Spec {
        const char* name;
        int tag;
        std::function<void()> action;
    };
    // The exit action copies `look`, since the caller's object may be gone by the time the button
    // is pressed.
    const Spec specs[] = {
        {"manshu", kSlowerTag, [host] { host([](ReplayHost& p) { p.UpdateReplayDataSceneSpeed(0.5f); }); }},
        {"pause", kPauseTag, [host] { host([](ReplayHost& p) { p.PauseReplayDataScene(); }); }},
        {"kuaishu", kFasterTag, [host] { host([](ReplayHost& p) { p.UpdateReplayDataSceneSpeed(-0.5f); }); }},
        {"exit", kExitTag, [root, table, look] { showClosePrompt(root, table, look); }},
    };
    // After the loop this holds the width of the last button, exit, and the spacing below applies
    // it to all four.
    float width = 0;
    for (const Spec& spec : specs) {
        engine::ui::Button* button = addDialogButton(root, dir + "btn_replay_" + spec.name + "_normal.png",
                                                     dir + "btn_replay_" + spec.name + "_pressed.png", {}, spec.tag, spec.action,
                                                     501);
        width = button->getContentSize().width;
    }
    const float y = h / 2 - look.belowMiddle;
    // The offsets count from the screen's middle, not from the bar's edge. With a bar 600 wide and
    // buttons 100 wide, the step is 50 and the four sit at -205, -45, +50 and +215 from the
    // middle.
    const float step = bw / 4 - width;
    root->getChildByTag(kSlowerTag)->setPosition(w / 2 - bw / 4 - step - 5, y);
    root->getChildByTag(kPauseTag)->setPosition(w / 2 - step + 5, y);
    root->getChildByTag(kFasterTag)->setPosition(w / 2 + step, y);
    root->getChildByTag(kExitTag)->setPosition(w / 2 + bw / 4 + step + 15, y);
    return bar;
}

engine::Node* ReplayBar::showClosePrompt(engine::ui::Layout* root, engine::Node* table, const ReplayBarLook& look)
{
    // Close and cancel merely hide the prompt, so it is found here and shown again; a different
    // `look` has no effect then.
    if (engine::Node* prompt = root->getChildByTag(kPromptTag)) {
        prompt->setVisible(true);
        return prompt;
    }
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const std::string& dir = look.promptFolder;
    engine::Sprite* prompt = addDialogImage(root, dir + "replaytip_back.png", {visible.width / 2, visible.height / 2},
                                            {0.5f, 0.5f}, 100000, kPromptTag);
    const engine::Size size = prompt->getContentSize();
    addDialogImage(prompt, dir + "replaytip_top.png", {size.width / 2, size.height}, {0.5f, 0.5f}, 490);
    addDialogImage(prompt, dir + "replaytip_message.png", {size.width / 2, size.height / 2}, {0.5f, 0}, 490);
    auto hide = [prompt] { prompt->setVisible(false); };
    engine::ui::Button* close = addDialogButton(prompt, dir + "replaytip_close_normal.png", dir + "replaytip_close_pressed.png",
                                                {}, kPromptCloseTag, hide, 490);
    close->setPosition(size.width - 10, size.height - 10);
    engine::ui::Button* ok = addDialogButton(
        prompt, dir + "replaytip_ok_normal.png", dir + "replaytip_ok_pressed.png", {}, kPromptOkTag,
        [table] {
            // Closing waits for the scheduler, so the player is not closed from inside the touch
            // handler of a button that may go with it; the parent is looked up when the timer
            // fires.
            table->scheduleOnce(
                [table](float) {
                    if (ReplayHost* player = replayHostOf(table)) {
                        player->CloseReplayDataScene();
                    }
                },
                0, "replay_close");
        },
        490);
    ok->setPosition(ok->getContentSize().width, 1.5f * ok->getContentSize().height);
    engine::ui::Button* cancel = addDialogButton(prompt, dir + "replaytip_false_normal.png", dir + "replaytip_false_pressed.png",
                                                 {}, kPromptCancelTag, hide, 490);
    cancel->setPosition(size.width - cancel->getContentSize().width, 1.5f * cancel->getContentSize().height);
    return prompt;
}

} // namespace table
