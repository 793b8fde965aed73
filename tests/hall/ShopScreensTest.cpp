// Payment, shop, news, ranking, game information, relief money and sharing over a signed-in
// lobby, with the payment endpoint on the HTTPS stand-in and the Java side recording its calls.
#include "ScreensFixture.h"

#include "hall/ui/ShopLayers.h"

#include "core/CWebView.h"
#include "core/Util.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstring>

using halltest::ScreensFixture;
using testsupport::LoginServerStandIn;

namespace {

// Matches by substring, so a caller can pass a page address or the start of a call without
// spelling out the rest. One matching entry is enough; an empty list gives false, and an empty
// text would match whatever was recorded.
bool called(const std::vector<std::string>& calls, const std::string& text)
{
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(text) != std::string::npos; });
}

// Points the payment address in configure.xml at the local HTTPS server before a test opens a
// screen, so an order lands in https.requests("/pay").
class PaymentTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the steps below read the resource files, ask https for its
        // address and use the recorded Java calls.
        ScreensFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string config = files->getStringFromFile(files->fullPathForFilename("configure.xml"));
        const std::string old = "https://pay.example.com/appshell/order";
        // Guards the replace below: with find at npos, std::string::replace would throw. A changed
        // address in configure.xml is reported here instead.
        ASSERT_NE(config.find(old), std::string::npos);
        config.replace(config.find(old), old.size(), https.baseUrl() + "/pay");
        overrideResource("configure.xml", config);
        jnitest::takeCalls();
    }

    // The price list, reached from the payment method screen.
    PayDetailLayer* openPriceList()
    {
        // Pushed, not replaced, so the signed-in lobby stays underneath. The lookup below relies
        // on the layer being the first child of the scene that createScene builds.
        engine::Director::getInstance()->pushScene(BaseScene::createScene(PayModeLayer::create()));
        testsupport::runFrames(2);
        auto* mode = dynamic_cast<PayModeLayer*>(engine::Director::getInstance()->getRunningScene()->getChildren().at(0));
        // EXPECT with an early return, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_NE(mode, nullptr);
        if (mode == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(textOf(mode->getRoot(), PayScreen::kScoreTag), "1500");
        shoot("hall-pay-mode.png");
        tap(mode->getRoot(), PayModeLayer::kMode1Tag);
        testsupport::runFrames(2);
        // The tap has changed the running scene, so it is fetched again. If another screen came up
        // the cast gives nullptr, which both callers assert against.
        return dynamic_cast<PayDetailLayer*>(engine::Director::getInstance()->getRunningScene()->getChildren().at(0));
    }

    // Finds a button in two steps by tag: the row is kRowTagBase + row, and the button's own tag
    // is its price, as in row 8 with 100000. The screen must not be null; a missing list, row or
    // button gives nullptr.
    static engine::ui::Widget* priceButton(PayDetailLayer* screen, int row, int price)
    {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(widget(screen->getRoot(), PayDetailLayer::kListTag));
        engine::Node* r = list != nullptr ? list->getInnerContainer()->getChildByTag(PayDetailLayer::kRowTagBase + row) : nullptr;
        return r != nullptr ? dynamic_cast<engine::ui::Widget*>(r->getChildByTag(price)) : nullptr;
    }
};

} // namespace

TEST_F(PaymentTest, ThePriceListShowsEveryPriceAndAPressOpensTheProvidersSecurePage)
{
    PayDetailLayer* screen = openPriceList();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->prices().size(), 9u);
    engine::ui::Widget* first = priceButton(screen, 0, 300);
    engine::ui::Widget* last = priceButton(screen, 8, 100000);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The price in the tag is a hundred times the yuan shown: 300 reads ￥3 and 100000 reads ￥1000.
    EXPECT_EQ(textOf(first, PayDetailLayer::kPriceTextTag), "￥3");
    EXPECT_EQ(textOf(last, PayDetailLayer::kPriceTextTag), "￥1000");
    // The score text is a sibling of the button inside the row, not a child of it, so it is
    // reached through the button's parent.
    EXPECT_EQ(textOf(first->getParent() != nullptr ? static_cast<engine::ui::Widget*>(first->getParent()->getChildByTag(PayDetailLayer::kScoreTextTag)) : nullptr,
                     PayDetailLayer::kScoreTextTag), "30000");
    shoot("hall-pay-detail.png");

    UserInfo::instance()->m_strAccount = "player01";
    const std::string page = "https://pay.example.com/page?order=77";
    // Scripted before the tap, so the answer is ready whenever the request arrives.
    https.on("/pay", {testsupport::HttpsResponse{200, page, "text/plain"}});
    ASSERT_TRUE(testsupport::tapWidget(first));
    // One frame only: the check that the button is locked must come before it is given back.
    testsupport::runFrames(1);
    EXPECT_FALSE(first->isTouchEnabled()) << "no second payment while the first is asked for";
    // Waiting first also protects the index [0] below, which would be undefined on an empty list.
    ASSERT_TRUE(https.waitForRequests("/pay", 1));
    const testsupport::HttpsRequest sent = https.requests("/pay")[0];
    EXPECT_EQ(sent.method, "POST");
    // The expected body comes from the same function the screen offers, so this pins the price of
    // 300 to the pressed button; the prefix check below pins the form field independently.
    EXPECT_EQ(sent.body, PayDetailLayer::paymentBody(300));
    // rfind with position 0 can only match at the very start, so this is a "starts with" test.
    EXPECT_EQ(sent.body.rfind("vstr=", 0), 0u);
    // The answer is handled while frames run; a web view that exists shows that it was accepted,
    // and only then are the Java calls read.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return screen->lastWebView() != nullptr; }));
    EXPECT_TRUE(called(jnitest::takeCalls(), page));
    testsupport::runSeconds(1.1);
    EXPECT_TRUE(first->isTouchEnabled());
}

TEST_F(PaymentTest, AnAnswerThatIsNoHttpsAddressIsRefusedAndNothingIsOpened)
{
    PayDetailLayer* screen = openPriceList();
    ASSERT_NE(screen, nullptr);
    // An empty answer, plain http and a script address each have to fail the same check.
    for (const std::string& answer : {std::string(""), std::string("http://pay.example.com/page"), std::string("javascript:alert(1)")}) {
        // Without this the message of the previous round would end the wait below at once, before
        // the new answer was handled.
        logs.clear();
        https.on("/pay", {testsupport::HttpsResponse{200, answer, "text/plain"}});
        // Requests add up over the rounds, so each waits for one more than it found: the first for
        // 1, the second for 2, the third for 3.
        const std::size_t before = https.requests("/pay").size();
        // Called directly, because a tap leaves the button locked for a while and the next round
        // could not press it.
        screen->YJPay(1000);
        ASSERT_TRUE(https.waitForRequests("/pay", before + 1));
        // The log line is the sign that the answer was handled; checking for a web view earlier
        // would pass for want of an answer.
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return logs.contains("payment answer is not an https address ERROR !!!"); }))
            << "answer " << answer;
        EXPECT_EQ(screen->lastWebView(), nullptr);
    }
    // Read once after the loop, so it covers all three answers.
    EXPECT_FALSE(called(jnitest::takeCalls(), "openUrl"));
}

TEST_F(PaymentTest, AnyOtherPaymentModeHasNoPrices)
{
    // The screen is still created for an unknown mode; it just has an empty price list.
    PayDetailLayer* other = PayDetailLayer::create(3);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->prices().empty());
}

TEST_F(ScreensFixture, ReliefAsksWithTheUserIdAndShowsTheFixedTextOrTheServersRefusal)
{
    ReliefLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(ReliefLayer::instance, nullptr);
    engine::ui::Widget* root = ReliefLayer::instance->getRoot();
    shoot("hall-relief.png");
    tap(root, ReliefLayer::kAskTag);
    const std::vector<std::uint8_t> sent = request(HALL_RELIEF_QUERY);
    // The copy below reads four bytes, so the length is settled first.
    ASSERT_GE(sent.size(), 4u);
    std::uint32_t user = 0;
    std::memcpy(&user, sent.data(), 4);
    EXPECT_EQ(user, 4242u);

    // The signed-in lobby may have asked for the score already, so the success is judged by one
    // query more than this count.
    const std::size_t scoreQueries = login.requests(HALL_SCORE_QUERY).size();
    // The server's text is deliberately different from the prompt expected below, which shows that
    // a success uses the fixed text and not the reply's.
    replyNow(HALL_RELIEF_SUCCESS, bytes(LoginServerStandIn::resultText(0, "服务器的话")),
             [] { return !promptText().empty(); });
    EXPECT_EQ(promptText(), "成功领取救济金！");
    request(HALL_SCORE_QUERY, scoreQueries + 1);

    // Clears the old prompt; otherwise the "not empty" condition of the next reply would hold at
    // once and the old text would be compared.
    PromptLayer::hideModal();
    replyNow(HALL_RELIEF_FAILURE, bytes(LoginServerStandIn::resultText(1, "今日已领取")), [] { return !promptText().empty(); });
    EXPECT_EQ(promptText(), "今日已领取");

    // A reply of the wrong size is refused and shows nothing.
    PromptLayer::hideModal();
    login.push(HALL_RELIEF_FAILURE, std::vector<std::uint8_t>(10, 0));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return logs.contains(" ERROR !!! subReliefFailure,sizeof="); }));
    testsupport::runFrames(2);
    EXPECT_EQ(promptText(), "");
}

TEST_F(ScreensFixture, SharingCapturesIntoTheWritableFolderAndHandsThePictureToWeChat)
{
    jnitest::takeCalls();
    ShareLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(ShareLayer::instance, nullptr);
    engine::ui::Widget* root = ShareLayer::instance->getRoot();
    shoot("hall-share.png");
    // Kept from before the tap, so the same button is checked while locked and after it is given
    // back.
    engine::ui::Widget* share = widget(root, ShareLayer::kShareTag);
    tap(root, ShareLayer::kShareTag);
    EXPECT_FALSE(share->isEnabled());
    const std::string shot = engine::FileUtils::getInstance()->getWritablePath() + ShareLayer::kShotFile;
    // The picture is not there right after the tap; frames have to run until the file appears, and
    // two more let the hand-over to Java follow.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return engine::FileUtils::getInstance()->isFileExist(shot); }));
    testsupport::runFrames(2);
    // The text ends with the path, so the arguments after it are left unchecked.
    EXPECT_TRUE(called(jnitest::takeCalls(), "weixinShare(\"" + shot));
    testsupport::runSeconds(3.1);
    EXPECT_TRUE(share->isEnabled());

    // The prize result: a refusal shows its text and asks for no score; a wrong size is refused.
    const std::size_t scoreQueries = login.requests(HALL_SCORE_QUERY).size();
    replyNow(HALL_SHARE_PRIZE_RESULT, bytes(LoginServerStandIn::resultText(3, "今日已分享")), [] { return !promptText().empty(); });
    EXPECT_EQ(promptText(), "今日已分享");
    // Frames in which a score query could leave, so the unchanged count below means something.
    testsupport::runFrames(5);
    EXPECT_EQ(login.requests(HALL_SCORE_QUERY).size(), scoreQueries);
    // One byte too many is enough to be refused: the size has to match exactly.
    login.push(HALL_SHARE_PRIZE_RESULT, std::vector<std::uint8_t>(sizeof(HallResultTextRecord) + 1, 0));
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return logs.contains(" ERROR !!! subSharePrizeResult,sizeof="); }));
}

TEST_F(ScreensFixture, NewsShowsOnePageAtATimeByItsTabs)
{
    NewsLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(NewsLayer::instance, nullptr);
    EXPECT_EQ(NewsLayer::instance->shownPage(), "news_6.json");
    engine::ui::Widget* tabs = widget(NewsLayer::instance->getRoot(), NewsLayer::kTabsTag);
    tap(tabs, 70);
    EXPECT_EQ(NewsLayer::instance->shownPage(), "news_5.json");
    // Pressing the tab already chosen must keep its page, not toggle it away.
    tap(tabs, 70);
    EXPECT_EQ(NewsLayer::instance->shownPage(), "news_5.json");
    shoot("hall-news.png");
    tap(NewsLayer::instance->getRoot(), NewsLayer::kCloseTag);
    EXPECT_EQ(NewsLayer::instance, nullptr);
}

TEST_F(ScreensFixture, TheShopGameInformationAndRankingOpenAndClose)
{
    ShopLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(ShopLayer::instance, nullptr);
    shoot("hall-shop.png");
    tap(ShopLayer::instance->getRoot(), ShopLayer::kCloseTag);
    // No frame runs between the tap and this check, so closing clears the instance pointer at
    // once.
    EXPECT_EQ(ShopLayer::instance, nullptr);

    GameXinXiLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(GameXinXiLayer::instance, nullptr);
    shoot("hall-gameinfo.png");
    tap(GameXinXiLayer::instance->getRoot(), GameXinXiLayer::kCloseTag);
    EXPECT_EQ(GameXinXiLayer::instance, nullptr);

    // Unlike the layers above, this one is created, added and removed by the test itself.
    RankLayer* rank = RankLayer::create();
    ASSERT_NE(rank, nullptr);
    engine::Director::getInstance()->getRunningScene()->addChild(rank, 10);
    shoot("hall-rank.png");
    EXPECT_NE(rank->getChildren().at(0)->getChildByTag(RankLayer::kListTag), nullptr);
    rank->removeFromParent();
}
