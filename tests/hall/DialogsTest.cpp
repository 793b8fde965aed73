// The lobby's dialogs on their own: their start values, what they read from replies, and the
// singletons that must forget a dialog its scene took down.
#include "HallFixture.h"

#include "hall/ui/CardchargeLayer.h"
#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/ExitLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/InsertGameLayer.h"
#include "table/LoadingScene.h"
#include "hall/ui/RuleLayer.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/TiShiLayer.h"

#include "core/HallMessageController.h"
#include "core/SoundManager.h"
#include "core/Util.h"

#include "engine/anim/Armature.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"

#include <cstring>
#include <functional>
#include <memory>

using halltest::ScreenFixture;

namespace {

// Gives each test an empty running scene, so a dialog opened through its static createObject has a
// parent to attach to. The dialogs are reached afterwards through their static instance pointers.
class Dialogs : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The base set-up comes first, then the scene; the frame that follows lets the scene
        // become the running one before a test asks for it.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
    }
    // Asked of the director each time and not stored, since a test may replace the scene.
    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }
    // Returns a marker when the root is null, the tag is not found or the widget is not a text, so
    // a missing label cannot pass for an empty one.
    static std::string textOf(engine::ui::Widget* root, int tag)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr);
        return text != nullptr ? text->getString() : "<none>";
    }
};

} // namespace

TEST_F(Dialogs, SettingsSlidersStartFromTheStoredSoundSettings)
{
    struct Case {
        const char* name;
        bool musicMuted;
        float music;
        bool gameSoundSwitch;
        float effects;
        int musicPercent;
        int effectPercent;
    };
    // A slider shows the stored volume times 100, so 0.4 gives 40, unless its switch overrides it.
    // Muted music shows 50 whatever is stored, here 0.8, while the game sound switch puts the
    // effects slider at 0 despite the stored 0.6.
    const Case cases[] = {
        {"music muted at 0.8", true, 0.8f, false, 0.6f, 50, 60},
        {"game sound switch on", false, 0.7f, true, 0.6f, 70, 0},
        {"nothing muted", false, 0.4f, false, 0.3f, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundManager* sound = SoundManager::instance();
        // All four settings are stored before the dialog opens, because the sliders take their
        // start values while it is being created.
        sound->setVolumValue(c.music);
        sound->setEffectValue(c.effects);
        sound->setBgMusicMute(c.musicMuted);
        sound->setGameMusicMute(c.gameSoundSwitch);
        SettingLayer::createObject();
        ASSERT_NE(SettingLayer::s_pInstance, nullptr);
        auto* music = dynamic_cast<engine::ui::Slider*>(widget(SettingLayer::s_pInstance->getRoot(), 16));
        auto* effects = dynamic_cast<engine::ui::Slider*>(widget(SettingLayer::s_pInstance->getRoot(), 17));
        ASSERT_NE(music, nullptr);
        ASSERT_NE(effects, nullptr);
        EXPECT_EQ(music->getPercent(), c.musicPercent);
        EXPECT_EQ(effects->getPercent(), c.effectPercent);
        // Without this the next createObject would find the dialog still open and keep it, with
        // the sliders of the previous case.
        SettingLayer::hideModal();
    }
}

// The reverse of the start values: the slider's percent divided by 100 is stored, so 30 becomes
// 0.3 and 60 becomes 0.6. The event is handed over directly, with no touch involved, and it must
// name the slider that moved so that the right volume changes.
TEST_F(Dialogs, MovingASliderStoresItsVolume)
{
    SettingLayer::createObject();
    auto* music = dynamic_cast<engine::ui::Slider*>(widget(SettingLayer::s_pInstance->getRoot(), 16));
    auto* effects = dynamic_cast<engine::ui::Slider*>(widget(SettingLayer::s_pInstance->getRoot(), 17));
    music->setPercent(30);
    SettingLayer::s_pInstance->sliderEvent(music, engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED);
    effects->setPercent(60);
    SettingLayer::s_pInstance->sliderEvent(effects, engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED);
    EXPECT_FLOAT_EQ(SoundManager::instance()->getVolumValue(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::instance()->getEffectValue(), 0.6f);
}

TEST_F(Dialogs, ASecondOpeningOfAShownDialogAddsNothing)
{
    // Counted before the first opening, so two calls must add exactly one child; comparing
    // pointers alone would not reveal a second dialog left in the scene.
    const size_t before = scene()->getChildrenCount();
    SettingLayer::createObject();
    SettingLayer* first = SettingLayer::s_pInstance;
    SettingLayer::createObject();
    EXPECT_EQ(SettingLayer::s_pInstance, first);
    EXPECT_EQ(scene()->getChildrenCount(), before + 1);
}

TEST_F(Dialogs, TheProfileCardShowsTheClientAddressLowestByteFirst)
{
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = 5;
    user->m_strNickName = "小明";
    user->m_dwOpenGameCount = 12;
    user->m_dwGameID = 880123;
    // From the lowest byte up this is 0x0A, 0x00, 0x00, 0x7F, shown as 10, 0, 0 and 127. Reading
    // from the highest byte would turn the order round.
    user->m_dwClientAddr = 0x7F00000A;
    user->m_cbGender = 2;
    user->m_wFaceID = 77; // no picture of that face
    MainLayer* lobby = MainLayer::create();
    HeadInfoLayer::createObject();
    ASSERT_NE(HeadInfoLayer::instance, nullptr);
    // A null lobby makes the call return without touching the labels, even though the user's data
    // is already complete.
    HeadInfoLayer::instance->initHeadInfoData(nullptr);
    EXPECT_EQ(textOf(HeadInfoLayer::instance->getRoot(), 20), "") << "no lobby, nothing filled";
    HeadInfoLayer::instance->initHeadInfoData(lobby);
    engine::ui::Widget* root = HeadInfoLayer::instance->getRoot();
    EXPECT_EQ(textOf(root, 20), "小明");
    EXPECT_EQ(textOf(root, 21), "12");
    EXPECT_EQ(textOf(root, 22), "880123");
    EXPECT_EQ(textOf(root, 23), "10.0.0.127");
    auto* head = dynamic_cast<engine::ui::ImageView*>(widget(root, 4));
    ASSERT_NE(head, nullptr);
    // A face number without a picture falls back to a stock head image, so the widget is never
    // left without a texture.
    EXPECT_EQ(head->getTextureFile(), "head/head_50.png");
    // The scale is worked out from the picture's own width, so the head appears 120 wide whatever
    // size the image file has.
    EXPECT_FLOAT_EQ(head->getContentSize().width * head->getScaleX(), 120.0f);
}

TEST_F(Dialogs, TheTipsDialogReadsOnlyTheRecordsThatArrived)
{
    TiShiLayer::createObject();
    ASSERT_NE(TiShiLayer::instance, nullptr);
    EXPECT_FALSE(TiShiLayer::instance->isVisible()) << "hidden until the tips arrive";
    testsupport::runFrames(1);
    // Exactly one record on the heap: reading a second or third would run past it.
    auto bytes = std::make_unique<std::uint8_t[]>(sizeof(HallTipRecord));
    HallTipRecord tip{};
    Util::createTCHARWithString("每日登录送房卡", tip.szText);
    std::memcpy(bytes.get(), &tip, sizeof tip);
    // The number of records follows from the byte length: one record's size means one tip, so the
    // first label is filled and the second is left alone.
    EXPECT_EQ(HallMessageController::instance()->handleMessage(HALL_TIPS.mainId, HALL_TIPS.subId, bytes.get(),
                                                                sizeof(HallTipRecord)),
              1);
    // The tip labels sit below this board and follow the record order: tag 9 takes the first, 10
    // the second and 11 the third.
    engine::ui::Widget* board = widget(TiShiLayer::instance->getRoot(), 4);
    EXPECT_EQ(textOf(board, 9), "每日登录送房卡");
    EXPECT_EQ(textOf(board, 10), "") << "the layout's text stays";
    EXPECT_TRUE(TiShiLayer::instance->isVisible());
    // Four records: three shown.
    std::vector<HallTipRecord> four(4);
    for (int i = 0; i < 4; ++i) {
        Util::createTCHARWithString("提示" + std::to_string(i), four[static_cast<size_t>(i)].szText);
    }
    // The vector's storage is contiguous, so its data can be passed as one message of four
    // records. The handler takes a 16-bit length, hence the cast.
    HallMessageController::instance()->handleMessage(HALL_TIPS.mainId, HALL_TIPS.subId, four.data(),
                                                     static_cast<std::uint16_t>(four.size() * sizeof(HallTipRecord)));
    // The third record, index 2, lands in the last label; the fourth has no label and must be
    // dropped without disturbing the others.
    EXPECT_EQ(textOf(board, 11), "提示2");
}

TEST_F(Dialogs, DialogsForgetThemselvesWhenTheirSceneTakesThemDown)
{
    // The pointer is read through a function because it changes during the test: set by opening,
    // cleared with the scene, then set again.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<engine::Node*()> current;
    };
    const Case cases[] = {
        {"profile", [] { HeadInfoLayer::createObject(); }, [] { return HeadInfoLayer::instance; }},
        {"settings", [] { SettingLayer::createObject(); }, [] { return SettingLayer::s_pInstance; }},
        {"rules", [] { RuleLayer::createObject(); }, [] { return RuleLayer::s_pInstance; }},
        {"top-up", [] { CardchargeLayer::createObject(); }, [] { return CardchargeLayer::instance; }},
        {"tips", [] { TiShiLayer::createObject(); }, [] { return TiShiLayer::instance; }},
        {"exit", [] { ExitLayer::createObject(); }, [] { return ExitLayer::instance; }},
        {"loading", [] { LoadingScene::createObject(); }, [] { return LoadingScene::s_pInstance; }},
        {"join", [] { InsertGameLayer::createObject(); }, [] { return InsertGameLayer::instance; }},
        {"create", [] { CreateGameLayer::createObject(); }, [] { return CreateGameLayer::instance; }},
    };
    // Every dialog goes through the same cycle: open, lose its scene, open again. The dialog is
    // never hidden by hand, so clearing the pointer has to happen as part of its being taken down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_NE(c.current(), nullptr);
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        // Replacing a scene is not complete at the call. The frames let the new scene take over
        // and the old one go, with its children.
        testsupport::runFrames(2);
        EXPECT_EQ(c.current(), nullptr) << "a dialog gone with its scene is not pointed at";
        // Opening again is the real proof: createObject keeps a dialog it believes is shown, so a
        // stale pointer would stop a new one from being built.
        c.open();
        ASSERT_NE(c.current(), nullptr);
        // The new dialog must hang in the scene now running, not in the one that was replaced.
        EXPECT_EQ(c.current()->getParent(), scene());
    }
}

TEST_F(Dialogs, ExitConfirmEndsTheProcessAndTheOtherButtonsOnlyClose)
{
    std::vector<int> exits;
    // Stands in for the real exit, which would end the test process. It records the status of each
    // call.
    ExitLayer::setExitFunction([&](int status) { exits.push_back(status); });
    // Each button needs a freshly opened dialog, because all three close it.
    for (int tag : {ExitLayer::kCancelTag, ExitLayer::kCloseTag, ExitLayer::kConfirmTag}) {
        SCOPED_TRACE(tag);
        ExitLayer::createObject();
        ASSERT_NE(ExitLayer::instance, nullptr);
        engine::Node* card = ExitLayer::instance->getChildByTag(ExitLayer::kBgTag);
        ASSERT_NE(card, nullptr);
        engine::Node* button = card->getChildByTag(tag);
        ASSERT_NE(button, nullptr);
        testsupport::tapWidget(button);
        EXPECT_EQ(ExitLayer::instance, nullptr);
    }
    // Three taps leave a single entry, status 0, so two of the buttons closed the dialog without
    // calling the exit function.
    EXPECT_EQ(exits, std::vector<int>{0});
    // The function stored above refers to the local vector, so it has to be removed before that
    // vector goes out of scope.
    ExitLayer::setExitFunction({});
}

TEST_F(Dialogs, RulesOpenOnTheMiddleTabAndTabsSwitchPages)
{
    RuleLayer::createObject();
    RuleLayer* rules = RuleLayer::s_pInstance;
    ASSERT_NE(rules, nullptr);
    // Reads the pages' visibility in the order of kPageTags, so one comparison shows both which
    // page is open and that the others are closed.
    auto shown = [&] {
        std::vector<bool> out;
        for (int page : RuleLayer::kPageTags) {
            out.push_back(widget(rules->getRoot(), page)->isVisible());
        }
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // The tab of the open page takes no touches. Once another tab is chosen it becomes touchable
    // again, as checked after the tap below.
    EXPECT_FALSE(widget(rules->getRoot(), 50744)->isTouchEnabled());
    testsupport::tapWidget(widget(rules->getRoot(), 50743));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(widget(rules->getRoot(), 50744)->isTouchEnabled());
    // There are three pages, 0 to 2. An index just past either end is ignored, and the page
    // already open stays.
    rules->onChangHelpInfo(3);
    rules->onChangHelpInfo(-1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    testsupport::tapWidget(widget(rules->getRoot(), RuleLayer::kCloseTag));
    EXPECT_EQ(RuleLayer::s_pInstance, nullptr);
}

TEST_F(Dialogs, TheLoadingOverlayPlaysItsAnimationAndLetsTouchesThrough)
{
    // Capturing starts before the overlay is created, otherwise its first log line would be
    // missed.
    testsupport::LogCapture logs;
    LoadingScene::createObject();
    ASSERT_NE(LoadingScene::s_pInstance, nullptr);
    // A touchable overlay would swallow touches meant for the widgets below it.
    EXPECT_FALSE(LoadingScene::s_pInstance->isTouchEnabled());
    engine::Armature* armature = LoadingScene::s_pInstance->getArmature();
    ASSERT_NE(armature, nullptr);
    // The movement is already selected right after creation, before another frame has run.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "loading");
    LoadingScene::hideModal();
    EXPECT_EQ(LoadingScene::s_pInstance, nullptr);
    EXPECT_TRUE(logs.contains("[Info]LoadingScene createObject()"));
    EXPECT_TRUE(logs.contains("[Info]LoadingScene onExit()"));
    EXPECT_TRUE(logs.contains("[Info]LoadingScene hideModal()"));
}

// ---- creation and joining without a server ----

TEST_F(Dialogs, TheCreationDialogOpensOnThePreferredKindsPanel)
{
    struct Case {
        int kind;
        CreateGameLayer::Panel panel;
        int tab;
        bool payer41;
        bool mahjong;
    };
    // Four tabs share three panels: kinds 200 and 5 both open the same panel but select tabs 2 and
    // 3. Kind 999 matches none of the others and lands on the card panel with tab 0, like 151, but
    // differs from it in whether widget 41 is shown.
    const Case cases[] = {
        {628, CreateGameLayer::kMahjongPanel, 1, true, true},
        {151, CreateGameLayer::kCardPanel, 0, false, false},
        {200, CreateGameLayer::kDdzPanel, 2, false, false},
        {5, CreateGameLayer::kDdzPanel, 3, true, false},
        {999, CreateGameLayer::kCardPanel, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Set before opening, since the dialog picks its panel and tab from this value when it is
        // created.
        DataManager::getInstance()->m_nPreferredKindID = c.kind;
        CreateGameLayer::createObject();
        CreateGameLayer* dialog = CreateGameLayer::instance;
        ASSERT_NE(dialog, nullptr);
        for (CreateGameLayer::Panel p : {CreateGameLayer::kCardPanel, CreateGameLayer::kMahjongPanel, CreateGameLayer::kDdzPanel}) {
            // Every panel is checked, not just the expected one, so two panels shown at once would
            // fail.
            EXPECT_EQ(dialog->getPanel(p)->isVisible(), p == c.panel) << p;
        }
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(dialog->getTab(t)->isSelected(), t == c.tab) << t;
        }
        // The widget is looked up on the mahjong panel for every kind, even when that panel is
        // hidden. isVisible reports the widget's own flag, which is why kind 5 can give true here.
        EXPECT_EQ(dialog->find(CreateGameLayer::kMahjongPanel, 41)->isVisible(), c.payer41);
        EXPECT_EQ(dialog->isMahjongTab(), c.mahjong);
        // Closed so that the next kind builds a new dialog instead of finding this one.
        CreateGameLayer::hideModal();
    }
}

TEST_F(Dialogs, CreationChoicesWithoutTapsAndAfterThem)
{
    DataManager::getInstance()->m_nPreferredKindID = 628;
    CreateGameLayer::createObject();
    CreateGameLayer* dialog = CreateGameLayer::instance;
    // These are the values a player gets by creating a room without touching anything; the taps
    // below are measured against them.
    EXPECT_EQ(dialog->getRounds(), 8u);
    EXPECT_EQ(dialog->getPlayType(), 0u);
    EXPECT_EQ(dialog->getOptionBits(), 1);
    EXPECT_EQ(dialog->getPayer(), 1u);

    auto tap = [&](int tag) { testsupport::tapWidget(dialog->find(CreateGameLayer::kMahjongPanel, tag)); };
    engine::ui::Widget* playMarker = dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kPlayTypeMarkerTag);
    // Tag 21 selects play type 2 and shows the marker. The same tap again returns to 0 and hides
    // it, so no play type at all is a valid choice.
    tap(21);
    EXPECT_EQ(dialog->getPlayType(), 2u);
    EXPECT_TRUE(playMarker->isVisible());
    tap(21);
    EXPECT_EQ(dialog->getPlayType(), 0u) << "a second tap on the chosen play type clears it";
    EXPECT_FALSE(playMarker->isVisible());

    tap(2);
    EXPECT_EQ(dialog->getRounds(), 16u);
    // Takes the option bits from their starting 1 to 0 while the option marker appears: the marker
    // shown goes with a value of 0, not with a bit being set.
    tap(23);
    EXPECT_EQ(dialog->getOptionBits(), 0);
    EXPECT_TRUE(dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kOptionMarkerTag)->isVisible());
    // The payer was already 1 and stays so, but the tap also moves the option bits from 0 to 2.
    // The two values are not independent, which matters for what is stored below.
    tap(41);
    EXPECT_EQ(dialog->getPayer(), 1u);
    EXPECT_EQ(dialog->getOptionBits(), 2);
    // Works as a check box: the value and the picture change together.
    tap(73);
    EXPECT_EQ(dialog->getRedDragon(), 1u);
    EXPECT_EQ(static_cast<engine::ui::ImageView*>(dialog->find(CreateGameLayer::kMahjongPanel, 73))->getTextureFile(),
              "createGame/check_s.png");

    // No server of the kind: the choices are stored, no connection is made.
    tap(CreateGameLayer::kCreateTag);
    UserInfo* user = UserInfo::instance();
    // The stored values are those left by the taps: 16 rounds, play type 0 after the second tap on
    // 21, option bits 2 and payer 1, kept as a true flag.
    EXPECT_EQ(user->getGameCount(), 16u);
    EXPECT_EQ(user->getGamePlayType(), 0u);
    EXPECT_EQ(user->getZhuangXian(), 2);
    EXPECT_TRUE(user->getFangKaBoss());
    // Creating replaces the preferred kind 628, which opened the dialog, with 801, so the kind
    // stored afterwards is not the one the dialog started from.
    EXPECT_EQ(DataManager::getInstance()->m_nPreferredKindID, 801);
    // The button stops taking touches after the tap, even though no connection was made.
    EXPECT_FALSE(dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kCreateTag)->isTouchEnabled());
    EXPECT_EQ(NetworkManager::getInstance()->getSocket(1), nullptr);
}

TEST_F(Dialogs, JoiningDigitsEditAsTheyShould)
{
    InsertGameLayer::createObject();
    InsertGameLayer* dialog = InsertGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    // Deleting with no digits entered must leave both values at 0; the count may not become
    // negative.
    dialog->deleteNumber();
    EXPECT_EQ(dialog->getCount(), 0);
    EXPECT_EQ(dialog->getNumber(), 0);

    // A number that starts with 0 looks for room type 0 and loses its leading zero.
    DataManager* data = DataManager::getInstance();
    // The server and its index entry have to be known before the digits are typed, because the
    // entry itself triggers the lookup. The index links server 61 to room type 0, the first digit
    // used below.
    data->insertServer(testsupport::LoginServerStandIn::gameServer(151, 61, 1, "127.0.0.1", "房间", 0));
    data->insertServerIndex(tagServerIndex{61, 0});
    for (int digit : {0, 4, 5, 6, 7, 8}) {
        dialog->insertNumber(digit);
    }
    // Six digits were typed, but the number is a plain integer, so 045678 reads as 45678. The
    // count, not the number, tells how many places are filled.
    EXPECT_EQ(dialog->getNumber(), 45678);
    // The leading 0 selected room type 0 and with it server 61. The preferred kind is then taken
    // from that server's record, which gives 151.
    EXPECT_EQ(UserInfo::instance()->m_nCurrentServerID, 61);
    EXPECT_EQ(data->m_nPreferredKindID, 151);

    dialog->insertNumber(9);
    EXPECT_EQ(dialog->getCount(), 6) << "a seventh digit changes nothing";
    EXPECT_EQ(dialog->getNumber(), 45678);

    // Removes the sixth digit, so 45678 becomes 4567, and hides its label, which has index 5
    // because labels count from 0.
    dialog->deleteNumber();
    EXPECT_FALSE(dialog->getDigitLabel(5)->isVisible());
    EXPECT_EQ(dialog->getNumber(), 4567);
    // The freed place is filled again: 4567 times 10 plus 3 gives 45673, and the hidden label
    // returns with the new digit in place of the old 8.
    dialog->insertNumber(3);
    EXPECT_EQ(dialog->getNumber(), 45673);
    EXPECT_EQ(dialog->getDigitLabel(5)->getString(), "3");
}
