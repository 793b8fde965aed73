#pragma once
// The upgrade screen: checks the configured version file, downloads the installation package
// with the hot-update downloader while a bar shows the progress, and hands the unpacked package
// to the installer. No new version sends the player on to the lobby.

#include "core/BaseScene.h"
#include "core/GameClientManager.h"

#include <string>

namespace engine {
class Armature;
namespace ui {
class Widget;
}
} // namespace engine

class UpgradeLayer : public BaseScene, public GameClientManagerDelegate {
public:
    static constexpr int kBarFrameTag = 7457390;
    static constexpr int kMessageTag = 3971;
    static constexpr int kBarTag = 3973;
    static constexpr int kArmatureTag = 323;
    static constexpr int kArmatureZOrder = 2;
    static constexpr unsigned kConnectionTimeout = 10;
    static constexpr const char* kDownloadFolder = "download";

    static UpgradeLayer* create();
    // The screen in its scene, ready to be run.
    static engine::Scene* createScene();
    ~UpgradeLayer() override;

    void onEnter() override;
    void onExit() override;

    void onError(int errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;
    // Starts over: the downloaded files and the stored versions go, the folder is made again.
    void reset(engine::Ref* sender);

    // The downloader every upgrade screen shares, made on first use from "configure.xml".
    GameClientManager* getAssetsManager();
    const std::string& getDownloadDir() const { return m_downloadDir; }
    engine::ui::Widget* getRoot() const { return m_pRoot; }
    // The text widget's current message.
    std::string getMessage() const;

protected:
    UpgradeLayer() = default;

private:
    void build();
    void showMessage(const std::string& text);

    std::string m_downloadDir;
    engine::ui::Widget* m_pRoot = nullptr;    // owned by the tree
    engine::ui::Widget* m_pMessage = nullptr; // owned by the tree
    engine::Armature* m_pArmature = nullptr;  // owned by the tree
};
