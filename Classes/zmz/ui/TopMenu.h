#pragma once
// The strip at the top of the Pao De Kuai table: the clock time, the phone's signal and battery,
// and the menu buttons (chat, trust, settings, leave) reported to the table scene. Only the
// settings button is shown; at a private table the trust and leave buttons refuse by themselves.

#include "zmz/ui/LordListeners.h"

#include "engine/ui/Layout.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class ImageView;
class Text;
} // namespace engine::ui

namespace zmz {

class TopMenu : public engine::ui::Layout {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kChatTag = 1;
    static constexpr int kTrustTag = 2;
    static constexpr int kSettingTag = 3;
    static constexpr int kLeaveTag = 4;
    static constexpr int kStatusTag = 5;
    static constexpr int kTimeTag = 6;
    static constexpr int kSignalTag = 7;
    static constexpr int kBatteryTag = 8;
    static constexpr int kCardsTag = 9;
    static constexpr int kCardTag = 10;  // + index, in the cards area

    static TopMenu* create(TopMenuListener* listener);

    // "zmz/lord/battery_1.png" up to 30, "_2" up to 70, else "_3"; the signal the same way.
    static std::string batteryFile(int level);
    static std::string signalFile(int level);

    void onEnter() override;
    void update(float dt) override;
    void updateTime();
    void updateBattery();
    void updateSignle();
    void setRobotEnable(bool enable);
    void onTouch(engine::Ref* sender, int type);
    void onMenu(int event);
    void showCards(bool show);
    void setBottomCards(std::vector<unsigned char>* cards);

    engine::ui::Button* getButton(int tag) const;
    engine::ui::Text* getTimeLabel() const { return m_pTime; }
    engine::ui::ImageView* getSignal() const { return m_pSignal; }
    engine::ui::ImageView* getBattery() const { return m_pBattery; }
    engine::ui::Layout* getStatusArea() const { return m_pStatus; }
    engine::ui::Layout* getCardsArea() const { return m_pCards; }

protected:
    TopMenu() = default;

private:
    void build();

    TopMenuListener* m_pListener = nullptr;
    engine::ui::ImageView* m_pBg = nullptr;
    engine::ui::Layout* m_pStatus = nullptr;
    engine::ui::Layout* m_pCards = nullptr;
    engine::ui::Text* m_pTime = nullptr;
    engine::ui::ImageView* m_pSignal = nullptr;
    engine::ui::ImageView* m_pBattery = nullptr;
    bool m_bHasCards = false;
};

} // namespace zmz
