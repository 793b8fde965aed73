#pragma once
// The rules viewer of a Hua Shui mahjong table.

#include "zzmj/ui/SparrowListeners.h"

#include "table/TableDialog.h"

#include <array>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

namespace zzmj {

// The rules picture on one tab, three explanation pages on the other.
class Help : public table::TableDialog {
public:
    static constexpr int kExitTag = 3;
    static constexpr int kRuleTabTag = 4;
    static constexpr int kDescribeTabTag = 5;
    static constexpr int kFrontTag = 6;
    static constexpr int kNextTag = 7;
    static constexpr int kRuleTag = 8;
    static constexpr int kPageTag = 10;   // + page
    static constexpr int kPages = 3;

    static Help* create(HelpListener* listener);

    void showRules();
    void showExplanation();
    void frontPage();
    void nextPage();
    void changePage();
    // -1 while the rules picture is shown.
    int getPage() const { return m_nPage; }
    engine::ui::Button* getButton(int tag) const;
    engine::Sprite* getPagePicture(int page) const { return m_pages[static_cast<std::size_t>(page)]; }

    void onEnter() override;

protected:
    Help() = default;
    void onTouchOutside() override;

private:
    void build();

    HelpListener* m_pListener = nullptr;
    engine::Sprite* m_pRule = nullptr;
    engine::ui::Button* m_pRuleTab = nullptr;
    engine::ui::Button* m_pDescribeTab = nullptr;
    engine::ui::Button* m_pFront = nullptr;
    engine::ui::Button* m_pNext = nullptr;
    std::array<engine::Sprite*, kPages> m_pages{};
    int m_nPage = -1;
    int m_nRemembered = 0;
    bool m_bBuilt = false;
};

} // namespace zzmj
