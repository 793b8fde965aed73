/*
 * Runs the payment screens, the news, relief and share dialogs, and the frame of the ranking. A
 * payment goes from the mode screen to the price list, where a pressed price is posted to the
 * configured endpoint and an accepted answer opens as a web page above the list. Buttons are found
 * by tag, and each screen's pressed method decides by that tag what to do. The relief and share
 * dialogs learn their outcome later through named notifications, and a success then asks for the
 * user's score again.
 */
#include "hall/ui/ShopLayers.h"

#include "core/CWebView.h"
#include "core/HttpManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZFileUtil.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

namespace {

UserInfo* me()
{
    return UserInfo::instance();
}

// Each 3 bytes form a 24-bit block that is cut into four 6-bit indexes. A short last group is
// filled with zero bits and gives n + 1 characters, then '=' up to four. For "A", n is 1, the
// block is 0x410000 and the indexes are 16 and 16, so the result is "QQ==".
std::string base64(const std::string& data)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and
            // overwrite the bytes already shifted into the block.
            block = (block << 8) | (k < n ? static_cast<unsigned char>(data[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= n ? kAlphabet[(block >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

} // namespace

// ---- payment ----

void PayScreen::showLayout(const char* file)
{
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);
    if (engine::ui::Widget* back = engine::ui::seekWidgetByTag(m_pRoot, kBackTag)) {
        hook(back);
    }
    // Has to come after m_pRoot is set, since the score text is looked up under it.
    showScore();
}

// The tag is read when the touch ends, not when the button is hooked, so pressed gets whatever tag
// the button carries by then.
void PayScreen::hook(engine::ui::Widget* button)
{
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            if (auto* node = dynamic_cast<engine::Node*>(sender)) {
                pressed(node->getTag());
            }
        }
    });
}

void PayScreen::showScore()
{
    hallform::setText(m_pRoot, kScoreTag, hallform::decimal(me()->m_lScore));
}

PayModeLayer* PayModeLayer::create()
{
    return hallform::autoreleased(new PayModeLayer());
}

void PayModeLayer::initView()
{
    showLayout("pay_mode.json");
    for (int tag : {kMode1Tag, kMode2Tag}) {
        if (engine::ui::Widget* button = engine::ui::seekWidgetByTag(m_pRoot, tag)) {
            hook(button);
        }
    }
}

void PayModeLayer::pressed(int tag)
{
    engine::Director* director = engine::Director::getInstance();
    if (tag == kBackTag) {
        director->popScene();
    } else if (tag == kMode1Tag || tag == kMode2Tag) {
        // Pushed on top of this screen, so the back button of the price list, which pops one
        // scene, returns here.
        director->pushScene(BaseScene::createScene(PayDetailLayer::create(tag == kMode1Tag ? 1 : 2)));
    }
}

// Maps a price in hundredths to the score shown beside it: 300 is ￥3 for 30000. The score is 100
// times the price except in the last entry, where 100000 gives 10500000. A mode other than 1 or 2
// leaves the map empty, so no rows are built and no price press is accepted.
PayDetailLayer::PayDetailLayer(int mode) : m_mode(mode)
{
    if (mode == 1 || mode == 2) {
        m_prices = {{300, 30000},     {1000, 100000},   {2000, 200000},   {3000, 300000},    {5000, 500000},
                    {10000, 1000000}, {30000, 3000000}, {50000, 5000000}, {100000, 10500000}};
    }
}

PayDetailLayer* PayDetailLayer::create(int mode)
{
    return hallform::autoreleased(new PayDetailLayer(mode));
}

void PayDetailLayer::initView()
{
    showLayout("pay_detail.json");
    buildRows();
}

void PayDetailLayer::onEnter()
{
    BaseScene::onEnter();
    // The callback holds a bare pointer to this screen, so onExit must remove it again.
    engine::NotificationCenter::getInstance()->addObserver(this, [this](void*) { showScore(); }, "LOGON_REFRESH_USER_INFO");
}

void PayDetailLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    BaseScene::onExit();
}

void PayDetailLayer::buildRows()
{
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    // The template only supplies parts to clone and is hidden below. Without it, or without the
    // list, the screen stays up with no rows.
    m_template = list != nullptr ? engine::ui::seekWidgetByTag(list, kTemplateTag) : nullptr;
    if (m_template == nullptr) {
        return;
    }
    m_template->setVisible(false);
    const float rowHeight = m_template->getContentSize().height;
    const engine::Size inner = list->getInnerContainerSize();
    // The container grows to hold the rows but never shrinks below its layout height. With nine
    // prices and a row height of 80, it needs at least 9 * 82 = 738.
    const float height = std::max(inner.height, static_cast<float>(m_prices.size()) * (rowHeight + 2));
    list->setInnerContainerSize(engine::Size(inner.width, height));
    int i = 0;
    for (const auto& [price, score] : m_prices) {
        auto* row = engine::Layer::create();
        row->setContentSize(m_template->getContentSize());
        for (int tag : {3784, 3755, 3786}) {
            if (engine::ui::Widget* part = engine::ui::seekWidgetByTag(m_template, tag)) {
                row->addChild(part->clone());
            }
        }
        if (engine::ui::Widget* part = engine::ui::seekWidgetByTag(m_template, kScoreTextTag)) {
            auto* text = part->clone();
            hallform::setText(text, kScoreTextTag, hallform::decimal(score));
            row->addChild(text);
        }
        if (engine::ui::Widget* part = engine::ui::seekWidgetByTag(m_template, kPriceButtonTag)) {
            engine::ui::Widget* button = part->clone();
            // The price itself becomes the button's tag, which pressed and forEachPriceButton look
            // up in m_prices. A new price must therefore differ from kBackTag and from the tags of
            // the other parts in the row.
            button->setTag(price);
            // Whole units only: 30000 shows as ￥300, and a price with odd hundredths would lose
            // them here.
            hallform::setText(button, kPriceTextTag, "￥" + std::to_string(price / 100));
            hook(button);
            row->addChild(button);
        }
        // Y grows upward, so row 0 lies one row height below the container's top and later rows
        // follow downward, in rising price order because the map is sorted.
        row->setPosition(engine::Vec2(m_template->getPositionX(),
                                      height - static_cast<float>(i + 1) * rowHeight + 2.0f * static_cast<float>(i)));
        row->setTag(kRowTagBase + i);
        ZTInfo("PayDetailLayer", "位置：%f , %f ", static_cast<double>(row->getPositionX()), static_cast<double>(row->getPositionY()));
        list->getInnerContainer()->addChild(row, 4);
        ++i;
    }
}

void PayDetailLayer::pressed(int tag)
{
    if (tag == kBackTag) {
        engine::Director::getInstance()->popScene();
        return;
    }
    // Tags that are not a listed price end here, so YJPay is called from this method only with a
    // key of m_prices.
    if (m_prices.count(tag) == 0) {
        return;
    }
    ZTInfo("PayDetailLayer", "获得按钮的TAG=%d", tag);
    YJPay(tag);
    // Locks just the pressed button, so that a quick second tap does not post the same price
    // again.
    forEachPriceButton([tag](engine::ui::Widget* button) {
        if (button->getTag() == tag) {
            button->setTouchEnabled(false);
        }
    });
    // Opens all price buttons after a fixed second, whatever the request has done by then. The
    // counter gives each press its own timer key, "reenable0", then "reenable1", so a second price
    // pressed within that second does not reuse a pending key.
    scheduleOnce(
        [this](float) {
            forEachPriceButton([](engine::ui::Widget* button) {
                button->setTouchEnabled(true);
                ZTInfo("PayDetailLayer", " button tag :%d", button->getTag());
            });
        },
        1.0f, "reenable" + std::to_string(m_reenables++));
}

void PayDetailLayer::forEachPriceButton(const std::function<void(engine::ui::Widget*)>& action)
{
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    // A missing list ends the loop before the first row.
    for (int i = 0; list != nullptr && i < static_cast<int>(m_prices.size()); ++i) {
        engine::Node* row = list->getInnerContainer()->getChildByTag(kRowTagBase + i);
        if (row == nullptr) {
            continue;
        }
        for (engine::Node* child : row->getChildren()) {
            // Only the cloned buttons carry a price as their tag; the other parts keep their
            // template tags, which are not keys of m_prices.
            if (m_prices.count(child->getTag()) != 0) {
                action(static_cast<engine::ui::Widget*>(child));
            }
        }
    }
}

std::string PayDetailLayer::paymentBody(int price)
{
    return "vstr=" + base64(me()->m_strAccount + "|" + std::to_string(price) + "|" + Util::getUniqueCode());
}

void PayDetailLayer::YJPay(int price)
{
    const std::string url = ZFileUtil::readXML("configure.xml", kEndpointKey);
    const std::string body = paymentBody(price);
    // The body carries the account and the device code: only its shape is logged.
    ZTInfo("PayDetailLayer", "%s", Util::maskForLog(body).c_str());
    // The answer can arrive after the user has left this screen, so the request holds its own
    // reference. It is given back by the release at the end of the callback, and an early return
    // added there would keep the screen alive for good.
    retain();
    HttpManager::createHttpRequest(url, body, [this](const engine::HttpResponse& response) {
        ZTInfo("PayDetailLayer", "HTTP status code : %d , tag = %s ", static_cast<int>(response.responseCode), response.tag.c_str());
        ZTInfo("PayDetailLayer", "statusString : %s ", response.succeeded ? "ok" : "failed");
        if (response.succeeded) {
            const std::string answer(response.body.begin(), response.body.end());
            ZTInfo("PayDetailLayer", " %s 返回结果 : %s ", "PayDetailLayer", Util::maskForLog(answer).c_str());
            openPage(answer);
        } else {
            ZTErr("PayDetailLayer", "error buffer : %s", response.errorText.c_str());
        }
        release();
    });
}

// With position 0, rfind can match only at the very start, which makes it a prefix test. It is
// case-sensitive, and white space anywhere refuses the answer, even a trailing line break.
void PayDetailLayer::openPage(const std::string& answer)
{
    // Only the provider's secure page is opened; anything else is not a payment page.
    if (answer.empty() || answer.rfind("https://", 0) != 0 ||
        answer.find_first_of(" \t\r\n") != std::string::npos) {
        ZTErr("PayDetailLayer", "%s", "payment answer is not an https address ERROR !!!");
        return;
    }
    m_web = CWebView::create();
    addChild(m_web, 10);
    m_web->openURL(answer, 1);
}

// ---- news ----

const char* NewsLayer::pageOfTab(int tab)
{
    // Indexed by tab - kFirstTab, and the file numbers do not follow the tab order: tab 67 gives
    // news_6, tab 70 news_5 and tab 71 news_4. Other tags give null, which pressed uses to tell
    // tabs from the close button.
    static const char* const kPages[] = {"news_6.json", "news_2.json", "news_3.json", "news_5.json", "news_4.json"};
    return tab >= kFirstTab && tab <= kLastTab ? kPages[tab - kFirstTab] : nullptr;
}

void NewsLayer::build()
{
    // This override replaces the build of InfoScreen, so the close button has to be hooked here
    // too.
    hookButtons({kCloseTag});
    if (engine::ui::Widget* tabs = engine::ui::seekWidgetByTag(m_pRoot, kTabsTag)) {
        for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
            hookButton(tabs, tab);
        }
    }
    const engine::Vec2 centre = VisibleRect::center();
    // All five pages are loaded once and kept as children; changing tabs only switches their
    // visibility. Until the showPage call at the end, none of them has been hidden.
    for (const char* file : {"news_2.json", "news_3.json", "news_4.json", "news_5.json", "news_6.json"}) {
        engine::ui::Widget* page = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
        page->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        const float left = std::string(file) == "news_3.json" ? 90.0f : 100.0f;
        // The pages are children of the root, so the point measured from the screen centre is
        // converted into the root's own coordinates. With 90 instead of 100, news_3 is placed 10
        // further right before that conversion.
        page->setPosition(m_pRoot->convertToNodeSpace(centre - engine::Vec2(left, 100)));
        m_pRoot->addChild(page);
        m_pages[file] = page;
    }
    showPage("news_6.json");
}

void NewsLayer::showPage(const char* file)
{
    for (auto& [name, page] : m_pages) {
        // The map key is a std::string, so this compares the text and not the pointers.
        page->setVisible(name == file);
    }
}

// Gives an empty string before build has filled the map. Afterwards showPage leaves one page
// visible, so the search order does not matter.
std::string NewsLayer::shownPage() const
{
    for (const auto& [name, page] : m_pages) {
        if (page->isVisible()) {
            return name;
        }
    }
    return {};
}

void NewsLayer::pressed(int tag)
{
    if (const char* page = pageOfTab(tag)) {
        showPage(page);
    } else {
        InfoScreen<NewsLayer>::pressed(tag);
    }
}

// ---- relief ----

void ReliefLayer::build()
{
    m_pRoot->setScale(0.8f);
    hookButtons({kAskTag, kCloseTag});
}

std::vector<HallScreenDialog::Observer> ReliefLayer::observers()
{
    return {{"LOGON_REQ_RELIEF_SUCCESS",
             [](void*) {
                 ZTInfo("ReliefLayer", "%s", " notifyReliefReqSuccess");
                 PromptLayer::createObject("成功领取救济金！");
                 // The notification's record is not read here; the new score is asked for
                 // separately.
                 SendMsg::refreshUserScore();
             }},
            {"LOGON_REQ_RELIEF_FAIL", [](void* record) {
                 ZTInfo("ReliefLayer", "%s", " notifyReliefReqFail");
                 PromptLayer::createObject(hallform::resultText(record));
             }}};
}

void ReliefLayer::pressed(int tag)
{
    if (tag == kAskTag) {
        SendMsg::sendReliefReq(me()->m_dwUserID);
    } else if (tag == kCloseTag) {
        hideModal();
    }
}

// ---- share ----

void ShareLayer::build()
{
    hookButtons({kShareTag, kCloseTag});
}

void ShareLayer::lockShare(bool locked)
{
    if (engine::ui::Widget* share = engine::ui::seekWidgetByTag(m_pRoot, kShareTag)) {
        share->setBright(!locked);
        share->setEnabled(!locked);
    }
}

std::vector<HallScreenDialog::Observer> ShareLayer::observers()
{
    return {{"LOGON_SHARE_PRIZE_RESULT", [this](void* object) {
                 PromptLayer::createObject(hallform::resultText(object));
                 // The result text is shown for failures as well, but only code 0 refreshes the
                 // score. A null record counts as no success.
                 if (object != nullptr && static_cast<const HallResultTextRecord*>(object)->lResultCode == 0) {
                     SendMsg::refreshUserScore();
                 }
                 // Unlocks on success and failure alike, without waiting for the timer set in
                 // pressed.
                 lockShare(false);
             }}};
}

void ShareLayer::pressed(int tag)
{
    if (tag != kShareTag) {
        InfoScreen<ShareLayer>::pressed(tag);
        return;
    }
    lockShare(true);
    // The fallback for when no share result arrives, for example after a failed screenshot, whose
    // branch below does not unlock the button itself.
    scheduleOnce([this](float) { lockShare(false); }, kShareLockSeconds, "unlockShare");
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kShotFile;
    // The callback captures nothing from the dialog, so it does not depend on the dialog still
    // being open when the picture is ready.
    engine::captureScreen(
        [](bool succeeded, const std::string& file) {
            if (!succeeded) {
                PromptLayer::createObject("截屏失败，请重试");
                return;
            }
            ZTInfo("ShareLayer", "%s", file.c_str());
            Util::weixinShare(file);
        },
        path);
}

// ---- ranking ----

RankLayer* RankLayer::create()
{
    return hallform::autoreleased(new RankLayer());
}

bool RankLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* frame = engine::ui::Layout::create();
    frame->setContentSize(visible);
    addChild(frame);
    auto* bg = engine::Sprite::create("rank/bg.png");
    // A missing background still counts as success, but the layer then has neither list nor
    // footer, so a lookup by kListTag or kFooterTag must allow for null.
    if (bg == nullptr) {
        return true;
    }
    bg->setPosition(VisibleRect::center());
    frame->addChild(bg);
    auto* list = engine::ui::ScrollView::create();
    list->setContentSize(engine::Size(865, 340));
    list->setInnerContainerSize(engine::Size(865, 340));
    list->setBounceEnabled(true);
    list->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // The anchor is the top left corner, so moving it by half the size, 432.5 left and 170 up,
    // centres the list.
    list->setPosition(VisibleRect::center() + engine::Vec2(-865.0f / 2, 340.0f / 2));
    list->setTag(kListTag);
    frame->addChild(list);
    auto* footer = engine::Layer::create();
    footer->setTag(kFooterTag);
    // Lines up with the list's left edge, 10 above the bottom of the background, so both must
    // already be placed.
    footer->setPosition(engine::Vec2(list->getPositionX(), bg->getPositionY() - bg->getContentSize().height / 2 + 10));
    frame->addChild(footer);
    return true;
}
