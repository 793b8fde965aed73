#pragma once
// The phone's WeChat app, played on the desktop: the Java methods the client's WeChat sign-in
// calls ("getAppID", "getAppSecret", "isInstall", "weixinLogin"), answered through the Java
// stand-in. "weixinLogin" hands the authorisation code to the client through the exported
// native callback the phone's Java part calls when the player has agreed in WeChat.

#include "demo/DemoWorld.h"
#include "demo/JavaStandIn.h"

namespace demo {

void playWeChatApp(JavaStandIn& java, const DemoWorld::WeChatApp& app);

} // namespace demo
