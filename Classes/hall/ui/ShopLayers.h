#pragma once
// The hall's remaining screens outside the live lobby: payment method and price list (a payment
// through the provider's web page), shop, news, ranking, game information, relief money and
// sharing a screenshot through WeChat.

#include "hall/ui/HallScreen.h"

#include "core/BaseScene.h"

#include <functional>
#include <map>
#include <string>

class CWebView;

// The two payment screens: full-screen hall screens with the user's score at the top.
class PayScreen : public BaseScene {
public:
    static constexpr int kBackTag = 3751, kScoreTag = 3753;

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    PayScreen() = default;
    void showLayout(const char* file);
    void showScore();
    virtual void pressed(int tag) = 0;
    void hook(engine::ui::Widget* button);

    engine::ui::Widget* m_pRoot = nullptr;
};

class PayModeLayer : public PayScreen {
public:
    static constexpr int kMode1Tag = 3763, kMode2Tag = 3765;
    static PayModeLayer* create();
    void initView() override;

private:
    void pressed(int tag) override;
};

class PayDetailLayer : public PayScreen {
public:
    static constexpr int kListTag = 3931, kTemplateTag = 3783, kRowTagBase = 2001;
    static constexpr int kPriceButtonTag = 3761, kPriceTextTag = 3787, kScoreTextTag = 3785;
    static constexpr const char* kEndpointKey = "yeepay_url";

    static PayDetailLayer* create(int mode);
    void initView() override;
    void onEnter() override;
    void onExit() override;

    const std::map<int, int>& prices() const { return m_prices; }
    // Posts the payment request for the price (hundredths of the currency unit).
    void YJPay(int price);
    // The request body for a price: "vstr=" and the Base64 of account, price and device code.
    static std::string paymentBody(int price);
    // The web view of the last payment page opened; null before one.
    CWebView* lastWebView() const { return m_web; }

private:
    explicit PayDetailLayer(int mode);
    void pressed(int tag) override;
    void buildRows();
    void openPage(const std::string& answer);
    void forEachPriceButton(const std::function<void(engine::ui::Widget*)>& action);

    int m_mode;
    std::map<int, int> m_prices;
    engine::ui::Widget* m_template = nullptr;
    int m_reenables = 0;
    CWebView* m_web = nullptr; // owned by the tree
};

// A dialog that only shows its layout and closes by one button.
template <class Dialog>
class InfoScreen : public SingleScreen<Dialog> {
public:
    // Acts only while the dialog is shown; without one the instance is kept.
    static void hideModal() { SingleScreen<Dialog>::hideIfShown(SingleScreen<Dialog>::instance); }

protected:
    InfoScreen() = default;
    virtual int closeTag() const = 0;
    void build() override { this->hookButtons({closeTag()}); }
    void pressed(int tag) override
    {
        if (tag == closeTag()) {
            hideModal();
        }
    }
};

class ShopLayer : public InfoScreen<ShopLayer> {
public:
    static constexpr int kCloseTag = 13;

private:
    friend class SingleScreen<ShopLayer>;
    ShopLayer() = default;
    const char* layoutFile() const override { return "ShopLayer_1.json"; }
    int closeTag() const override { return kCloseTag; }
    std::vector<Observer> observers() override { return {{"LOGON_SHARE_PRIZE_RESULT", [](void*) {}}}; }
};

class GameXinXiLayer : public InfoScreen<GameXinXiLayer> {
public:
    static constexpr int kCloseTag = 59;

private:
    friend class SingleScreen<GameXinXiLayer>;
    GameXinXiLayer() = default;
    const char* layoutFile() const override { return "gamexinxi/gamexinxi.json"; }
    int closeTag() const override { return kCloseTag; }
};

class NewsLayer : public InfoScreen<NewsLayer> {
public:
    static constexpr int kCloseTag = 41, kTabsTag = 12;
    // The page each tab shows, in the order of the tab tags 67 to 71.
    static constexpr int kFirstTab = 67, kLastTab = 71;
    static const char* pageOfTab(int tab);
    // The page now shown, by its file name.
    std::string shownPage() const;

private:
    friend class SingleScreen<NewsLayer>;
    NewsLayer() = default;
    const char* layoutFile() const override { return "news_1.json"; }
    int closeTag() const override { return kCloseTag; }
    void build() override;
    void pressed(int tag) override;
    std::vector<Observer> observers() override { return {{"LOGON_SHARE_PRIZE_RESULT", [](void*) {}}}; }
    void showPage(const char* file);

    std::map<std::string, engine::ui::Widget*> m_pages;
};

class ReliefLayer : public SingleScreen<ReliefLayer> {
public:
    static constexpr int kAskTag = 7461617, kCloseTag = 7461618;

private:
    friend class SingleScreen<ReliefLayer>;
    ReliefLayer() = default;
    const char* layoutFile() const override { return "relief_score.json"; }
    void build() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
};

class ShareLayer : public InfoScreen<ShareLayer> {
public:
    static constexpr int kShareTag = 7, kCloseTag = 8;
    // The screenshot stays in the application's own folder.
    // A file of the writable folder, written here (kept apart from the names of resources).
    static constexpr const char* kShotFile = "ScreenShot" ".png";
    static constexpr float kShareLockSeconds = 3.0f;

private:
    friend class SingleScreen<ShareLayer>;
    ShareLayer() = default;
    const char* layoutFile() const override { return "share/share.json"; }
    int closeTag() const override { return kCloseTag; }
    std::vector<Observer> observers() override;
    void build() override;
    void pressed(int tag) override;
    void lockShare(bool locked);
};

// The ranking: a background and an empty list; nothing fills it yet.
class RankLayer : public engine::Layer {
public:
    static constexpr int kListTag = 1, kFooterTag = 2;
    static RankLayer* create();
    bool init() override;
    // Nothing happens on entering or leaving, not even the base layer's steps.
    void onEnter() override {}
    void onExit() override {}
    void notifyRank(void*) {}
    void addItem() {}
};
