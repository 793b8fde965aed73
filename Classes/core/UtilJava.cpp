// The Util operations that ask the application's Java part: device services, the app list,
// payment, sharing and invitations.

#include "core/Util.h"

#include "core/ZTLog.h"

#include "engine/platform/JniHelper.h"

using engine::JniHelper;

namespace {

constexpr const char* kTag = "Util";

// Writes one fixed line and takes no values, so package paths, payment and share texts do not
// reach the log through it.
void logArguments()
{
    ZTInfo(kTag, "初始化参数");
}

} // namespace

// Lengths are counted in bytes: "12345678" becomes "12****78 (8 bytes)", while "abc" becomes "***
// (3 bytes)".
std::string Util::maskForLog(const std::string& text)
{
    // Must come before the general case: showing four bytes of a short text would give most of it
    // away, and below four bytes size() - 4 would wrap around to a huge count.
    if (text.size() < 8) {
        return std::string(text.size(), '*') + " (" + std::to_string(text.size()) + " bytes)";
    }
    return text.substr(0, 2) + std::string(text.size() - 4, '*') + text.substr(text.size() - 2) + " (" +
           std::to_string(text.size()) + " bytes)";
}

void Util::vibrate()
{
    ZTInfo(kTag, "vibrate");
    // JNI finds a method by its exact name and signature, so both strings here must change
    // together with the Java method; "()V" means no arguments and no result.
    JniHelper::callStaticVoidMethod(kDeviceClass, "vibrate", "()V");
}

int Util::getSignal()
{
    // The call yields an optional that is empty when Java gave no answer. A caller cannot tell the
    // fallback 100 from a reported 100.
    const int signal = JniHelper::callStaticIntMethod(kDeviceClass, "getSignal", "()I").value_or(100);
    ZTInfo(kTag, "getSignal, signal=%d", signal);
    return signal;
}

int Util::getBattery()
{
    const int battery = JniHelper::callStaticIntMethod(kDeviceClass, "getBattery", "()I").value_or(100);
    ZTInfo(kTag, "getBattery, battery=%d", battery);
    return battery;
}

// With no answer the result is empty and the log shows only " (0 bytes)".
std::string Util::getUniqueCode()
{
    const std::string code =
        JniHelper::callStaticStringMethod(kDeviceClass, "getIMEI", "()Ljava/lang/String;").value_or(std::string());
    // The device ID identifies the player's phone; the log shows only enough to tell two apart.
    ZTInfo(kTag, "getUniqueCode, str=%s", maskForLog(code).c_str());
    return code;
}

std::string Util::getPhoneNumber()
{
    // Unlike the device ID, the number is returned without any log line, not even a masked one.
    return JniHelper::callStaticStringMethod(kDeviceClass, "getPhoneNumber", "()Ljava/lang/String;")
        .value_or(std::string());
}

void Util::keepScreenOn(bool on)
{
    logArguments();
    JniHelper::callStaticVoidMethod(kDeviceClass, "keepScreenOn", "(Z)V", on);
}

void Util::upgrade(const std::string& packagePath)
{
    ZTInfo(kTag, "upgrade");
    logArguments();
    JniHelper::callStaticVoidMethod(kDeviceClass, "updateVersion", "(Ljava/lang/String;)V", packagePath);
}

std::string Util::getAppList()
{
    const std::string list =
        JniHelper::callStaticStringMethod(kAppListClass, "read", "()Ljava/lang/String;").value_or(std::string());
    // Which apps a player has installed is theirs: the log tells only how much came back.
    ZTInfo(kTag, "applist json, str=<%zu bytes>", list.size());
    return list;
}

void Util::openApp(const std::string& launchText)
{
    logArguments();
    // The signature ends in Z, so the boolean call is needed even though its result is dropped;
    // the caller does not learn whether the app opened.
    JniHelper::callStaticBooleanMethod(kAppListClass, "openApp", "(Ljava/lang/String;)Z", launchText);
}

void Util::iPay(const std::string& first, const std::string& second)
{
    logArguments();
    // Both parameters are strings, so swapping them would still match the signature and go
    // unnoticed here.
    JniHelper::callStaticVoidMethod(kActivityClass, "ipay", "(Ljava/lang/String;Ljava/lang/String;)V", first,
                                    second);
}

void Util::weixinShare(const std::string& text)
{
    logArguments();
    JniHelper::callStaticVoidMethod(kActivityClass, "weixinShare", "(Ljava/lang/String;)V", text);
}

void Util::weChatInvite(const std::string& title, const std::string& description, const std::string& link)
{
    logArguments();
    // The Java method takes the link first.
    JniHelper::callStaticVoidMethod(kActivityClass, "weChatInvite",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", link, title,
                                    description);
}

void Util::weChatResultShare(const std::string& first, const std::string& second, const std::string& third)
{
    ZTInfo(kTag, "start result share");
    logArguments();
    // The texts go over in the order given, unlike in weChatInvite. The lookup is case-sensitive,
    // and this Java name has a small "c" in "wechat".
    JniHelper::callStaticVoidMethod(kActivityClass, "wechatResultShare",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second,
                                    third);
}
