/*
 * Stands in for the table scene and turns the calls made on it into text lines in one shared list,
 * which tests then count or filter. SpyScene::install has to run before the controller builds its
 * table, because it only registers the creator; the spy itself is made when that creator is
 * called. Its overrides format their arguments with the private helpers and hand them to log,
 * which appends the line. The panels that init puts in the seats append to the same list, so panel
 * and scene calls keep their common order. Nothing here empties the list.
 */
#pragma once
// A table that records what the controller asks of it, one line per call ("name(args)"), so that
// tests see the scene half of every message. Records are written by their chair.

#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowScene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zzmjtest {

// Every call of every spy table since the test began, oldest first.
inline std::vector<std::string>& sceneCalls()
{
    // A static inside an inline function is one object for the whole program, so every source file
    // that includes this header sees the same list. The plain reference lets callers append to it
    // or clear it.
    static std::vector<std::string> calls;
    return calls;
}

// The whole line must match, arguments included: "setBanker(chair=2,true)" does not count a call
// with false. A misspelt text gives 0, so take care when 0 is the expected count.
inline std::size_t callCount(const std::string& call)
{
    const std::vector<std::string>& calls = sceneCalls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// Calls whose text starts with `prefix`.
inline std::vector<std::string> callsStartingWith(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& call : sceneCalls()) {
        // Starting rfind at 0 allows a match at the front only. "showReady" also finds
        // showReadyIcon, so add the "(" to get a single method.
        if (call.rfind(prefix, 0) == 0) {
            out.push_back(call);
        }
    }
    return out;
}

// A seat panel that counts its hidden clocks.
class SpyPanel : public zzmj::PlayerInfo {
public:
    // The panel hands its creating reference to the pool here, so it must be made with new, and
    // init adds it without a release.
    explicit SpyPanel(int view) : m_view(view) { autorelease(); }
    void hideClock() override { sceneCalls().push_back("hideClock(view=" + std::to_string(m_view) + ")"); }

private:
    // The seat's place on the screen, not its chair: with the own player on chair 2, chair 1 sits
    // at view 2.
    int m_view;
};

class SpyScene : public zzmj::SparrowScene {
public:
    static SpyScene* create()
    {
        auto* scene = new SpyScene();
        // Until autorelease is called the new scene belongs to this function, so a failed init has
        // to release it by hand. On success the caller gets a pointer it does not own.
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    // Installs the spy as the table the controller builds.
    static void install()
    {
        // The cast makes the lambda return the base pointer; without it the deduced type would be
        // SpyScene*.
        zzmj::SparrowScene::setCreator([] { return static_cast<zzmj::SparrowScene*>(create()); });
    }

    // Only the layer: the spy draws no table, its panels are spies too.
    bool init() override
    {
        // This calls SceneBase directly and so skips SparrowScene::init. Methods that are not
        // overridden below cannot count on anything that init would have set up.
        if (!SceneBase::init()) {
            return false;
        }
        for (int view = 0; view < zzmj::kChairCount; ++view) {
            auto* panel = new SpyPanel(view);
            addChild(panel);
            // Each view gets a panel because callers reach the panels through this array, as for
            // hideClock. The array holds plain pointers; being children of the scene keeps the
            // panels alive.
            m_pPlayerInfo[view] = panel;
        }
        return true;
    }

    // Parameters left without a name here and below are not recorded, so tests cannot tell their
    // values apart.
    void showPlayer(zzmj::PokerPlayerInfo* r, bool) override { log("showPlayer", chair(r)); }
    void removePlayer(std::uint32_t userId) override { log("removePlayer", "user=" + std::to_string(userId)); }
    void clearPlayerInfo() override { log("clearPlayerInfo"); }
    void showPlayerState(std::uint16_t c, int status) override
    {
        log("showPlayerState", "chair=" + std::to_string(c) + ",status=" + std::to_string(status));
    }
    void showReadyIcon(int c, bool show) override
    {
        log("showReadyIcon", "chair=" + std::to_string(c) + "," + flag(show));
    }
    void showReady(bool show) override { log("showReady", flag(show)); }
    // Only recorded: no ready request is sent from here.
    void autoUserReadyReq() override { log("autoUserReadyReq"); }
    void setBanker(std::uint16_t c, bool b) override { log("setBanker", "chair=" + std::to_string(c) + "," + flag(b)); }
    void updateBankerCount(int n) override { log("updateBankerCount", std::to_string(n)); }
    void showOpenUser(std::uint32_t u, bool) override { log("showOpenUser", "user=" + std::to_string(u)); }
    // The number is read from the field at the moment of the call, so the field must be set first.
    void updateLeftCardCount() override { log("updateLeftCardCount", std::to_string(m_nLeftCardCount)); }
    void updateGameCount() override { log("updateGameCount"); }
    void setCellScore(std::int64_t s) override { log("setCellScore", std::to_string(s)); }
    void setCopperCash(std::int64_t s) override { log("setCopperCash", std::to_string(s)); }
    void updateCopperCash(std::int64_t s) override { log("updateCopperCash", std::to_string(s)); }
    void showSparrows(bool show) override { log("showSparrows", flag(show)); }
    void showGameStart(bool show) override { log("showGameStart", flag(show)); }
    void showInvite(bool show) override { log("showInvite", flag(show)); }
    void updateTableInfo() override { log("updateTableInfo"); }
    void setHandCards(zzmj::PokerPlayerInfo* r) override { log("setHandCards", chair(r)); }
    void setHuCard(zzmj::PokerPlayerInfo* r) override { log("setHuCard", chair(r)); }
    void setSendCard(zzmj::PokerPlayerInfo* r, zzmj::Tile t) override { log("setSendCard", chair(r) + "," + tile(t)); }
    void setOutCard(zzmj::PokerPlayerInfo* r, zzmj::Tile t) override { log("setOutCard", chair(r) + "," + tile(t)); }
    void setAllOutCards(zzmj::PokerPlayerInfo* r, int n, const zzmj::Tile*) override
    {
        log("setAllOutCards", chair(r) + ",count=" + std::to_string(n));
    }
    void setAllWeaveItemCard(zzmj::PokerPlayerInfo* r, bool f) override
    {
        log("setAllWeaveItemCard", chair(r) + "," + flag(f));
    }
    void setListenCard(zzmj::PokerPlayerInfo* r) override { log("setListenCard", chair(r)); }
    void removeHandCards(zzmj::PokerPlayerInfo* r) override { log("removeHandCards", chair(r)); }
    void removeWeaveItemCards(zzmj::PokerPlayerInfo* r) override { log("removeWeaveItemCards", chair(r)); }
    void removeAllOutCards(zzmj::PokerPlayerInfo* r) override { log("removeAllOutCards", chair(r)); }
    // This line names a view, while setOutCard names a chair; the two numbers can differ for one
    // player.
    void showOutCard(int view, int t) override { log("showOutCard", "view=" + std::to_string(view) + "," + tile(t)); }
    void updateDirectionMark(std::uint16_t c) override { log("updateDirectionMark", "chair=" + std::to_string(c)); }
    void setPlayerTrustee(zzmj::PokerPlayerInfo* r, bool on) override { log("setPlayerTrustee", chair(r) + "," + flag(on)); }
    void showPlayerOperate(zzmj::PokerPlayerInfo* r, zzmj::Tile t, std::uint8_t mask, zzmj::tagGangCardResult) override
    {
        // The mask is written in decimal and the tile in hex: peng and gang together, 8 and 16,
        // read mask=24.
        log("showPlayerOperate", chair(r) + "," + tile(t) + ",mask=" + std::to_string(mask));
    }
    void showPlayeroperateResault(zzmj::CMD_S_OperateResult& r, bool end) override
    {
        // Chairs are written as they come, so a round nobody wins gives
        // operate=65535,provide=65535,code=0,0x00,true.
        log("showPlayeroperateResault", "operate=" + std::to_string(r.wOperateUser) + ",provide=" +
                                            std::to_string(r.wProvideUser) + ",code=" + std::to_string(r.cbOperateCode) +
                                            "," + tile(r.cbOperateCard) + "," + flag(end));
    }
    void showLouHu(bool show, int n) override { log("showLouHu", flag(show) + "," + std::to_string(n)); }
    void gameEnd(zzmj::CMD_S_GameEnd) override { log("gameEnd"); }
    void showGameEndInfo() override { log("showGameEndInfo"); }
    void reconnectedReset() override { log("reconnectedReset"); }
    void showDismissTip(bool show) override { log("showDismissTip", flag(show)); }
    void updateUserDismissInfo(std::uint16_t c, std::uint8_t a) override
    {
        log("updateUserDismissInfo", "chair=" + std::to_string(c) + ",answer=" + std::to_string(a));
    }
    void showNoDismissInfo(std::uint16_t c) override { log("showNoDismissInfo", "chair=" + std::to_string(c)); }
    void playChatSound(int g, int c, int i) override
    {
        log("playChatSound", "gender=" + std::to_string(g) + ",chair=" + std::to_string(c) + ",index=" + std::to_string(i));
    }
    void showChatWord(int c, const std::string& text) override { log("showChatWord", "chair=" + std::to_string(c) + "," + text); }
    void playBiaoQing(int c, int i) override
    {
        log("playBiaoQing", "chair=" + std::to_string(c) + ",index=" + std::to_string(i));
    }
    void initReplayData(std::uint32_t t, std::uint32_t, std::uint16_t, std::uint16_t) override
    {
        log("initReplayData", "table=" + std::to_string(t));
    }

private:
    static std::string flag(bool b) { return b ? "true" : "false"; }
    static std::string tile(int t)
    {
        // The mask keeps two hex digits even for a negative value, -1 giving 0xff, so the text
        // takes five bytes with its end and fits.
        char text[8];
        std::snprintf(text, sizeof text, "0x%02x", t & 0xFF);
        return text;
    }
    static std::string chair(const zzmj::PokerPlayerInfo* r)
    {
        // A null record is written as "null" instead of being read, so such a call still leaves a
        // line.
        return r == nullptr ? std::string("null") : "chair=" + std::to_string(r->m_userHead.wChairID);
    }
    static void log(const std::string& name, const std::string& args = "")
    {
        // The brackets are written even without arguments, so a test has to look for "gameEnd()",
        // not "gameEnd".
        sceneCalls().push_back(name + "(" + args + ")");
    }

};

} // namespace zzmjtest
