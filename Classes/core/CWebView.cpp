/*
 * Ties a layer to the web view on the Java side. The constructor enters the layer in a table under
 * a new id, openURL passes that id to Java, and the notify functions use it to find the layer
 * again. m_open records that a destroyWeb call is owed, so cleanup and the destructor can both ask
 * for it and only one call is made.
 */
#include "core/CWebView.h"

#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"

#include <map>

namespace {

constexpr const char* kTag = "CWebView";

// Live layers by handle. Main thread only, like every node.
std::map<int, CWebView*>& liveViews()
{
    static std::map<int, CWebView*> views;
    return views;
}

int g_nextViewId = 1;

} // namespace

CWebView* CWebView::create()
{
    auto* view = new CWebView();
    if (!view->init()) {
        // The destructor also takes the failed layer out of the table.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CWebView::CWebView()
{
    m_viewId = g_nextViewId++;
    if (g_nextViewId <= 0) {
        g_nextViewId = 1;
    }
    liveViews()[m_viewId] = this;
}

CWebView::~CWebView()
{
    destroyWebIfOpen();
    liveViews().erase(m_viewId);
}

bool CWebView::init()
{
    return Layer::init();
}

void CWebView::cleanup()
{
    destroyWebIfOpen();
    Layer::cleanup();
}

bool CWebView::openURL(const std::string& url, int type)
{
    const engine::Vec2 position = getPosition();
    // A position is relative to the parent; without one it is taken as a world position.
    const engine::Vec2 world = getParent() != nullptr ? getParent()->convertToWorldSpace(position) : position;
    // World y grows upwards, screen y downwards: at a height of 720, a world y of 500 becomes 220.
    const float screenY = engine::Director::getInstance()->getWinSize().height - world.y;
    const engine::Size size = getContentSize();
    ZTInfo(kTag, "初始化参数");
    if (!engine::JniHelper::callStaticVoidMethod(Util::kActivityClass, "openUrl", "(ILjava/lang/String;IIII)V",
                                                 m_viewId, url, type, static_cast<int>(screenY),
                                                 static_cast<int>(size.width), static_cast<int>(size.height))) {
        ZTErr(kTag, "获取openUrl函数失败");
        return false;
    }
    // Set only once the call went through, so a failed first opening owes no destroyWeb.
    m_open = true;
    return true;
}

void CWebView::destroyWebIfOpen()
{
    if (!m_open) {
        return;
    }
    // Cleared before the call, so a failed destroyWeb is logged once and not tried again.
    m_open = false;
    if (!engine::JniHelper::callStaticVoidMethod(Util::kActivityClass, "destroyWeb", "()V")) {
        ZTErr(kTag, "获取destroyWeb函数失败");
    }
}

CWebView* CWebView::findById(int viewId)
{
    const auto it = liveViews().find(viewId);
    return it != liveViews().end() ? it->second : nullptr;
}

void CWebView::notifyStart(int viewId, const std::string& url)
{
    CWebView* view = findById(viewId);
    // The callback is tested too, because calling an empty std::function throws.
    if (view != nullptr && view->m_onStart) {
        view->m_onStart(url);
    }
}

void CWebView::notifyComplete(int viewId)
{
    CWebView* view = findById(viewId);
    if (view != nullptr && view->m_onComplete) {
        view->m_onComplete();
    }
}

void CWebView::notifyError(int viewId, const std::string& text)
{
    CWebView* view = findById(viewId);
    if (view != nullptr && view->m_onError) {
        view->m_onError(text);
    }
}
