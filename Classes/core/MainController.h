#pragma once
// The application's supervisor on the main thread. It picks the login host and opens the
// login-server connection at start, receives every message the connection manager dispatches,
// answers each new connection with the verification message, routes data messages to the
// login-server handler or to the controller of the game being played, keeps three heartbeats
// running, shows a full-screen overlay while a game connection is being (re)established, and
// re-enters a game table on its own after the game connection was lost.

#include "core/MsgBase.h"

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
namespace ui {
class Layout;
}
} // namespace engine

class MainController : public engine::Ref {
public:
    static constexpr int kLoginPort = 8300;
    static constexpr int kEnterAnimationTag = 100;
    static constexpr int kInterruptedAnimationTag = 200;
    static constexpr int kOverlayZOrder = 9999999;

    // The lobby's sign-in screens, which the hall owns. While one is up a lost game connection
    // is re-entered, the overlay shows the entering animation, and closing the overlay hides it.
    enum class SignInScreen { None, WeChat, Account };
    struct SignInScreens {
        std::function<SignInScreen()> current;
        std::function<void()> hideWeChat;  // LoginLayer_weichat::hideModal
        std::function<void()> hideAccount; // LoginLayer::hideModal
    };
    // Installed by the lobby; an empty member means "no such screen".
    static void setSignInScreens(SignInScreens screens);

    // The first scene `start` runs: the lobby's main screen once the hall provides it. Until
    // then, and when reset with an empty function, an empty lobby-based scene.
    using FirstSceneFactory = std::function<engine::Scene*()>;
    static void setFirstSceneFactory(FirstSceneFactory factory);

    // First call creates the controller and runs init.
    static MainController* getInstance();

    void init();
    // Login host := host table [type 1 or 2, else 0][now mod 2]; host type := type.
    void getLoginServerIP(int type);
    // Connects slot 0 to the login host and runs the first scene.
    void start();
    void startConnect(int slot, const std::string& ip, int port);
    void stopConnect(int slot);
    void stop();
    // true holds the per-frame dispatch of received messages, false resumes it.
    void pauseMsg(bool flag);

    void onMsg(MsgBase* msg);

    void showNetConnectLayout();
    void closeNetConnectLayout(float dt);
    // Every 0.2 s until the game connection is up; then sends the room login once.
    void scheduleLogin(float dt);
    // Entering a game server, as the automatic re-entry and the creation and joining dialogs do:
    // the room login at once when the game connection is usable; otherwise the entering-room flag,
    // a connect of the game slot to the server, and the room login once it is up, polled every
    // 0.2 s on the poller's timers (so that a dialog closed meanwhile stops asking).
    void connectGameServer(engine::Ref* poller, const std::string& address, int port);
    // Observer of "GAME_AUTO_ENTER": the decision runs once, 0.1 s later.
    void autoEnterGame(void* object);
    void autoEnterGame(float dt);
    void MainControllerUpdate(float dt);

    // Where the login server is reached: the chosen host (resolved at each connect) and port.
    // A deployment that runs its own login server may point the client elsewhere.
    void setLoginEndpoint(const std::string& host, int port);
    const std::string& getLoginHost() const { return m_strLoginServerIP; }
    int getLoginPort() const { return m_nLoginPort; }

    // Login-server redial after a loss or a failed redial: the pause starts near 1 s, doubles up
    // to 30 s (each with up to a tenth taken off at random, so clients do not dial in step), and
    // goes back to the start once the login server has answered on a connection.
    static constexpr double kLoginRedialFirstSeconds = 1.0;
    static constexpr double kLoginRedialMaxSeconds = 30.0;
    static constexpr double kLoginRedialJitter = 0.1;
    // The pause the next redial will wait (before its jitter); a redial is scheduled or not.
    double getLoginRedialPause() const { return m_dLoginRedialPause; }
    bool isLoginRedialPending() const { return m_bLoginRedialPending; }

    // A room login or a sign-in that the server leaves unanswered this long counts as a lost
    // link, so the player meets the loss prompt and its reconnection instead of a dialog that
    // waits for ever.
    static constexpr float kRoomLoginTimeoutSeconds = 15.0f;
    static constexpr float kSignInTimeoutSeconds = 15.0f;
    bool isRoomLoginAwaited() const { return m_bRoomLoginAwaited; }
    bool isSignInAwaited() const { return m_bSignInAwaited; }
    // The automatic re-entry of a private table is under way (until its room login finishes).
    bool isReEntering() const { return m_bReEntering; }

    engine::ui::Layout* getNetConnectLayout() const { return m_pNetConnectLayout; }
    // While a game's handler runs on a game-server message: its body and length, so that an
    // observer handed the raw body by a notification reads no further than what arrived. Null and
    // 0 at any other time.
    const void* routedGameBody() const { return m_routedBody; }
    std::size_t routedGameLength() const { return m_routedLength; }
    static SignInScreen currentSignInScreen();

    // ---- fields read and written by their users ----

    std::string m_strLoginServerIP;
    std::int32_t m_nHostType = 0;
    // True while the client is entering or inside a game room; the games' sound code reads it.
    bool m_bEnteringRoom = false;
    std::int32_t m_nOnlineCountdown = 0;
    std::int32_t m_nLobbyHeartbeatCountdown = 0;
    std::int32_t m_nGameHeartbeatCountdown = 0;
    // Seconds since the epoch of the last automatic re-entry attempt; 0 when none is pending.
    std::int64_t m_nReEntryClock = 0;

private:
    MainController();
    ~MainController() override;

    void buildNetConnectLayout();
    void enterServer(std::uint16_t serverID, std::uint16_t kind, const std::string& address, std::uint16_t port,
                     int enterType);
    void routeGameMessage(int mainId, int subId, const void* data, std::uint16_t length);
    bool currentGameInRoom() const;
    void connectLogin();
    void scheduleLoginRedial();
    void cancelLoginRedial();
    void redialLogin(float dt);
    void onSent(int slot, std::uint16_t mainId, std::uint16_t subId);
    void awaitReply(bool& awaited, float seconds, const char* key, int slot);
    void stopAwaiting(bool& awaited, const char* key);
    // Watches the re-entry's room login for the own seat; true when the message was taken here.
    bool watchReEntry(int mainId, int subId, const void* data, std::uint16_t length);
    void tableGone();

    engine::ui::Layout* m_pNetConnectLayout = nullptr;
    int m_nLoginPort = kLoginPort;
    double m_dLoginRedialPause = kLoginRedialFirstSeconds;
    bool m_bLoginRedialPending = false;
    bool m_bRoomLoginAwaited = false;
    bool m_bSignInAwaited = false;
    bool m_bReEntering = false;
    bool m_bReEntrySeatSeen = false;
    const void* m_routedBody = nullptr;
    std::size_t m_routedLength = 0;
};
