#pragma once
// A layer whose own rectangle places the application's embedded web view. Opening one hands the
// Java side a numeric handle; the Java side names that handle in its start, complete and error
// notifications, which reach the layer's callbacks on the main thread.
//
// Handles are ids from a table of live layers, never addresses: a notification for a layer that
// has gone (or for an id that was never handed out) is ignored.

#include "engine/scene/Scene.h"

#include <functional>
#include <string>

class CWebView : public engine::Layer {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using PlainCallback = std::function<void()>;

    static CWebView* create();
    bool init() override;
    ~CWebView() override;
    void cleanup() override;

    // Asks the Java side to open the address over this layer: "openUrl" with the handle, the
    // address, the type code, the layer's y in top-left screen coordinates and its width and
    // height. False (nothing opened) when the Java method is missing.
    bool openURL(const std::string& url, int type);
    bool closeWebView() { return true; }
    bool isOpen() const { return m_open; }
    int getViewId() const { return m_viewId; }

    void setStartCallback(TextCallback callback) { m_onStart = std::move(callback); }
    void setCompleteCallback(PlainCallback callback) { m_onComplete = std::move(callback); }
    void setErrorCallback(TextCallback callback) { m_onError = std::move(callback); }

    // The live layer with that handle, or null.
    static CWebView* findById(int viewId);
    // Deliveries of the Java side's notifications (main thread); unknown handles do nothing.
    static void notifyStart(int viewId, const std::string& url);
    static void notifyComplete(int viewId);
    static void notifyError(int viewId, const std::string& text);

protected:
    CWebView();

private:
    void destroyWebIfOpen();

    bool m_open = false;
    int m_viewId = 0;
    TextCallback m_onStart;
    PlainCallback m_onComplete;
    TextCallback m_onError;
};
