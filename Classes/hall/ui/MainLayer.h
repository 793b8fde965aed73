#pragma once
// The lobby: the signed-in user's panel, the game buttons that open private-table creation, the
// button that opens joining by number, the small dialogs' buttons, a paged area and the scrolling
// notice strip. While no user is signed in it puts the WeChat sign-in popup over itself.

#include "hall/ui/ConfirmLayer.h"
#include "hall/ui/MyPageView.h"

#include "core/BaseScene.h"
#include "core/HallRecords.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
namespace ui {
class Widget;
}
} // namespace engine

class MainLayer : public BaseScene, public MyPageViewListener, public UpgradeTarget {
public:
    // Widget tags (layout widgets come from "hall.json", the others are built here).
    static constexpr int kUserPanelTag = 1;
    static constexpr int kHeadImageTag = 3;
    static constexpr int kNicknameTag = 7;
    static constexpr int kScoreTag = 13;
    static constexpr int kBankTag = 7459900;
    static constexpr int kGameIdTag = 7459901;
    static constexpr int kFastBeginPlaceholderTag = 7461681;
    static constexpr int kFastBeginTag = 111111;
    static constexpr int kLotteryTag = 7461682;
    static constexpr int kRoomCardRefreshTag = 7461713;
    static constexpr int kTopUpTag = 7461716;
    static constexpr int kRulesTag = 7459905;
    static constexpr int kExitTag = 7461618;
    static constexpr int kSettingsTag = 7461616;
    static constexpr int kRecordsTag = 7461614;
    static constexpr int kActivityTag = 7461615;
    static constexpr int kRoomCardLabelTag = 7461637;
    static constexpr int kNoticePanelTag = 7461635;
    static constexpr int kNoticeScrollTag = 7461638;
    static constexpr int kNoticeStripTag = 7461639;
    static constexpr int kNoticeTextTag = 7461640;
    static constexpr int kPagePlaceholderTag = 7459906;
    static constexpr int kIndicatorTemplateTag = 5000;
    // Game buttons: the tag minus this is the game kind.
    static constexpr int kGameButtonBase = 20000;
    static constexpr int kGameButtonTags[4] = {20151, 20628, 20200, 20005};
    static constexpr int kNoCardTipZOrder = 1000;
    static constexpr float kNoticeInterval = 0.2f;

    // The login popup currently over the lobby, or null; the popup keeps it.
    static engine::Layer* s_pLoginLayer;

    static MainLayer* create();
    // The lobby wrapped in its scene, as the main controller runs it first.
    static engine::Scene* createScene();
    // Makes the lobby the main controller's first scene, the exit dialog the Back key's answer
    // and the sign-in popup the screen the controller watches. Start-up calls it.
    static void plugIntoMainController();

    // What later screens plug in: the records list and the daily-lottery dialog.
    using OpenRecords = std::function<void()>;
    using OpenDailyLottery = std::function<void()>;
    static void setRecordsOpener(OpenRecords open);
    static void setDailyLotteryOpener(OpenDailyLottery open);

    void initView() override;
    // The upgrade confirmation's answer: the upgrade screen fetches and installs the package
    // that "configure.xml" names (one package serves every game the key may stand for).
    void onUpgrade(int key) override;
    void onEnter() override;
    void onExit() override;
    void touchCheck(const engine::Vec2& point) override;

    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type);
    void touchGameBtn(int tag);
    void touchHeadImage(engine::Ref* sender, engine::ui::TouchEventType type);
    void updateUserInfo();
    void showHead();
    void scheduleNotice(float dt);
    void setNotice(const std::string& text);
    void pageViewEvent(engine::Ref* sender);

    // The head picture of the signed-in user: the saved WeChat image, else the face picture,
    // else the gender's default.
    static std::string headImagePath();

    engine::ui::Widget* getRoot() const { return m_pRoot; }
    MyPageView* getPageView() const { return m_pPageView; }
    int getPageCount() const { return m_nPageCount; }

protected:
    MainLayer() = default;

private:
    void hookButton(int tag);
    void showNoCardTip();
    void onLotteryConfig(const HallLotteryConfigRecord* record);

    engine::ui::Widget* m_pRoot = nullptr;  // owned by the tree
    MyPageView* m_pPageView = nullptr;      // owned by the tree
    int m_nPageCount = 0;
};
