/*
 * Runs the update screen on top of one downloader shared between screens. onEnter prepares the
 * folder, makes the screen the downloader's delegate, builds the widgets and starts the update;
 * the outcome comes back through onProgress, onError and onSuccess. These move the bar, show a
 * message or switch to the lobby, or start the installer and end the director. A screen gives up
 * the delegate role when it leaves, while the downloader stays for the next one.
 */
#include "hall/ui/UpgradeLayer.h"

#include "hall/ui/MainLayer.h"

#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZFileUtil.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace {

constexpr const char* kTag = "UpgradeLayer";
constexpr const char* kConfigFile = "configure.xml";
constexpr float kArmatureLift = 50.0f;

// Returns a reference to the static pointer, so that getAssetsManager can fill it in place. It is
// null until then, which is why the other callers test it.
GameClientManager*& sharedDownloader()
{
    static GameClientManager* downloader = nullptr;
    return downloader;
}

} // namespace

UpgradeLayer* UpgradeLayer::create()
{
    auto* layer = new UpgradeLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* UpgradeLayer::createScene()
{
    UpgradeLayer* layer = UpgradeLayer::create();
    return layer != nullptr ? BaseScene::createScene(layer) : nullptr;
}

UpgradeLayer::~UpgradeLayer()
{
    // A report arriving after the screen went must not reach it.
    GameClientManager* downloader = sharedDownloader();
    // A newer screen may already have taken the downloader over; clearing the delegate without
    // this comparison would cut off that screen's reports.
    if (downloader != nullptr && downloader->getDelegate() == this) {
        downloader->setDelegate(nullptr);
    }
}

GameClientManager* UpgradeLayer::getAssetsManager()
{
    GameClientManager*& downloader = sharedDownloader();
    if (downloader == nullptr) {
        downloader = GameClientManager::create(ZFileUtil::readXML(kConfigFile, "download_url"),
                                               ZFileUtil::readXML(kConfigFile, "version_url"), m_downloadDir);
        if (downloader == nullptr) {
            return nullptr;
        }
        // This reference belongs to the static pointer and not to a screen, so the downloader
        // survives a change of scene.
        downloader->retain();
        downloader->setConnectionTimeout(kConnectionTimeout);
    }
    // Done on each call, not just at creation: whichever screen asks last receives the reports.
    downloader->setDelegate(this);
    return downloader;
}

// The frame, the bar and the runner start hidden and are revealed by onProgress, so a check that
// leads to no download shows just the message.
void UpgradeLayer::build()
{
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("version/version.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);
    if (engine::ui::Widget* frame = engine::ui::seekWidgetByTag(m_pRoot, kBarFrameTag)) {
        frame->setVisible(false);
    }
    m_pMessage = engine::ui::seekWidgetByTag(m_pRoot, kMessageTag);
    showMessage("版本检测中...");
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(engine::ui::seekWidgetByTag(m_pRoot, kBarTag))) {
        bar->setPercent(0);
        bar->setVisible(false);
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/xiaoren/xiaoren.ExportJson");
    m_pArmature = engine::Armature::create("xiaoren");
    if (m_pArmature != nullptr) {
        m_pArmature->setVisible(false);
        addChild(m_pArmature, kArmatureZOrder, kArmatureTag);
    }
}

void UpgradeLayer::onEnter()
{
    BaseScene::onEnter();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Must be set before getAssetsManager, which hands the path to a newly created downloader.
    m_downloadDir = files->getWritablePath() + kDownloadFolder;
    files->createDirectory(m_downloadDir);
    ZTInfo(kTag, "创建文件路径 = %s", m_downloadDir.c_str());
    GameClientManager* downloader = getAssetsManager();
    // A downloader made by an earlier screen is given this screen's path, but not while it is
    // busy, so that a running download keeps its folder.
    if (downloader != nullptr && !downloader->isBusy()) {
        downloader->setStoragePath(m_downloadDir);
    }
    // The widgets are built before update() so that a report arriving during that call finds them.
    // Entering again reuses the existing tree.
    if (m_pRoot == nullptr) {
        build();
    }
    ZTInfo(kTag, "%s", "准备更新版本");
    if (downloader != nullptr) {
        downloader->update();
    }
    ZTInfo(kTag, "%s", "更新完成");
}

void UpgradeLayer::onExit()
{
    GameClientManager* downloader = sharedDownloader();
    // Leaving the stage can come well before destruction, so reports are stopped here as well;
    // onEnter takes the delegate role back.
    if (downloader != nullptr && downloader->getDelegate() == this) {
        downloader->setDelegate(nullptr);
    }
    BaseScene::onExit();
}

void UpgradeLayer::showMessage(const std::string& text)
{
    // The cast gives null for a missing widget or one of another type, and the text is then
    // dropped.
    if (auto* message = dynamic_cast<engine::ui::Text*>(m_pMessage)) {
        message->setString(text);
    }
}

std::string UpgradeLayer::getMessage() const
{
    const auto* message = dynamic_cast<const engine::ui::Text*>(m_pMessage);
    return message != nullptr ? message->getString() : std::string();
}

void UpgradeLayer::onProgress(int percent)
{
    char text[64];
    std::snprintf(text, sizeof text, "正在下载中...  %d%%", percent);
    showMessage(text);
    if (m_pRoot == nullptr) {
        return;
    }
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(engine::ui::seekWidgetByTag(m_pRoot, kBarTag));
    if (bar != nullptr) {
        bar->setPercent(static_cast<float>(percent));
        bar->setVisible(true);
    }
    if (engine::ui::Widget* frame = engine::ui::seekWidgetByTag(m_pRoot, kBarFrameTag)) {
        frame->setVisible(true);
    }
    if (m_pArmature != nullptr && bar != nullptr) {
        m_pArmature->setVisible(true);
        // It runs from the first progress report on, while it is carried along the bar.
        if (!m_pArmature->getAnimation()->isPlaying()) {
            m_pArmature->getAnimation()->play("Animation1", -1, 1);
        }
        // The little runner stands on the bar's filled end.
        const engine::Size size = bar->getContentSize();
        // The bar lies inside m_pRoot while the runner is a direct child of this layer, so the
        // bar's left edge goes through world space into the layer's own coordinates.
        const engine::Vec2 leftEdge = bar->convertToWorldSpace(engine::Vec2(0, size.height));
        const engine::Vec2 at = convertToNodeSpace(leftEdge);
        // With a bar 400 wide, 25 percent puts the runner 100 to the right of the left edge and
        // kArmatureLift above the bar's top.
        m_pArmature->setPosition(at.x + size.width * static_cast<float>(percent) / 100.0f, at.y + kArmatureLift);
    }
}

void UpgradeLayer::onError(int errorCode)
{
    switch (errorCode) {
    // Having nothing to update is reported as an error code but is the normal way on to the lobby.
    // If no lobby scene can be made, this screen stays.
    case GameClientManager::kNoNewVersion:
        if (engine::Scene* lobby = MainLayer::createScene()) {
            engine::Director::getInstance()->replaceScene(lobby);
        }
        break;
    case GameClientManager::kNetwork:
        showMessage("网络连接错误");
        break;
    case GameClientManager::kCreateFile:
        showMessage("创建文件错误");
        break;
    case GameClientManager::kUncompress:
        showMessage("未找到下载的apk，请重新下载");
        break;
    default:
        break;
    }
}

void UpgradeLayer::onSuccess()
{
    const std::string name = ZFileUtil::readXML(kConfigFile, "download_unzip_file_name");
    const std::string package = m_downloadDir + "/" + name;
    // Ending the director with nothing to install would leave the player with no client at all.
    if (name.empty() || !engine::FileUtils::getInstance()->isFileExist(package)) {
        ZTErr(kTag, "onSuccess ERROR !!! the package holds no %s", name.c_str());
        showMessage("未找到下载的apk，请重新下载");
        return;
    }
    showMessage("安装中..");
    // The package is handed over before the director is told to end, since ending it shuts the
    // game loop down.
    Util::upgrade(package);
    engine::Director::getInstance()->end();
}

// Relies on m_downloadDir, which onEnter sets. It clears the state without starting a new update;
// that takes another call to update().
void UpgradeLayer::reset(engine::Ref* /*sender*/)
{
    ZTInfo(kTag, "%s", "  恢复中... ");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->removeDirectory(m_downloadDir);
    if (GameClientManager* downloader = sharedDownloader()) {
        downloader->deleteVersion();
    }
    // Removing the directory took the folder itself away, and the next download needs it to write
    // into.
    files->createDirectory(m_downloadDir);
}
