/*
 * Signs the user in through WeChat, then fetches the profile and the head image over HTTP. auth
 * takes the shortest route the saved tokens allow: straight to the profile, through a token
 * refresh, or through a new sign-in on the Java side that comes back in codeResponseAndroid. The
 * three routes meet in getAccessTokenBack, and the profile reply ends in finish, which calls the
 * callback given to auth. JSON replies are sorted by readReply and copied into the members by
 * updateFields. The head image is a separate path that needs the address from the profile.
 */
#include "core/WeChatLogin.h"

#include "core/DeploymentSettings.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/JsonGuard.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstring>
#include <initializer_list>
#include <variant>
#include <vector>

namespace {

constexpr const char* kTag = "WeChatLogin";
constexpr const char* kMsgRequestFailed = "请求失败";
constexpr const char* kMsgInvalidJson = "json 解析失败";
constexpr const char* kJsonHeader = "Content-Type: application/json;charset=utf-8";

// What a JSON reply amounted to.
enum class ReplyKind { Failed, Invalid, WeChatError, Ok };

// hasErrcode tells an absent code from a zero one, since errcode is 0 in both cases. doc owns the
// parsed values, so the Reply must stay alive while updateFields reads from it.
struct Reply {
    ReplyKind kind = ReplyKind::Failed;
    int errcode = 0;
    bool hasErrcode = false;
    std::string errmsg;
    rapidjson::Document doc;
};

// Letters, digits and these four marks may stand in a query value as they are; percentEncode
// escapes every other byte.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: a space (0x20)
// gives %20, and the two bytes C3 A9 give %C3%A9.
std::string percentEncode(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the unsigned cast a byte above 0x7F could be negative where char is signed, and
        // the shift below would index before the start of kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// Reads one member of the reply by type. A member of the wrong type marks the reply invalid.
class Members {
public:
    // Keeps only a reference, so the JSON object must outlive the reader.
    explicit Members(const rapidjson::Value& object) : m_object(object) {}

    // An absent member leaves out as it was and is not an error; callers rely on this to keep
    // their current value.
    void text(const char* key, std::string& out)
    {
        const auto it = m_object.FindMember(key);
        if (it == m_object.MemberEnd()) {
            return;
        }
        if (!it->value.IsString()) {
            wrong(key);
            return;
        }
        // The explicit length keeps text after an embedded zero character, which a plain C string
        // copy would cut off.
        out.assign(it->value.GetString(), it->value.GetStringLength());
    }

    void integer(const char* key, int& out)
    {
        const auto it = m_object.FindMember(key);
        if (it == m_object.MemberEnd()) {
            return;
        }
        // IsInt also refuses fractions and numbers beyond 32 bits: 1.0 and 3000000000 both mark
        // the reply as wrong.
        if (!it->value.IsInt()) {
            wrong(key);
            return;
        }
        out = it->value.GetInt();
    }

    bool ok() const { return m_ok; }

private:
    // Only sets the flag and lets reading go on, so one pass logs each member that has the wrong
    // type.
    void wrong(const char* key)
    {
        ZTErr(kTag, "reply member %s has the wrong type", key);
        m_ok = false;
    }

    const rapidjson::Value& m_object;
    bool m_ok = true;
};

// A reply member and the field it updates.
struct Field {
    const char* key;
    std::variant<std::string*, int*> target;
};

// Updates the fields from the members present in the reply, all or none: nothing changes when a
// member has the wrong type.
bool updateFields(const rapidjson::Value& object, std::initializer_list<Field> fields)
{
    Members members(object);
    std::vector<std::variant<std::string, int>> values;
    values.reserve(fields.size());
    for (const Field& field : fields) {
        if (std::string* const* text = std::get_if<std::string*>(&field.target)) {
            // Starts from the field's current value, so a member absent from the reply writes the
            // same value back in the second pass.
            std::string value = **text;
            members.text(field.key, value);
            values.emplace_back(std::move(value));
        } else {
            int value = *std::get<int*>(field.target);
            members.integer(field.key, value);
            values.emplace_back(value);
        }
    }
    // Up to here only copies have changed; returning now leaves the caller's fields untouched.
    if (!members.ok()) {
        return false;
    }
    auto value = values.begin();
    for (const Field& field : fields) {
        if (std::string* const* text = std::get_if<std::string*>(&field.target)) {
            **text = std::move(std::get<std::string>(*value));
        } else {
            *std::get<int*>(field.target) = std::get<int>(*value);
        }
        // values was filled in the order of fields, so stepping both together pairs each value
        // with its own target and type.
        ++value;
    }
    return true;
}

// Turns a response into one ReplyKind and logs the reason for a refusal. The checks run from the
// transport inwards: size, success, JSON syntax, object shape, then WeChat's own error code.
Reply readReply(const engine::HttpResponse& response, const char* what)
{
    Reply reply;
    // Tested before succeeded, so an oversized body is reported as an invalid reply whatever the
    // success flag says.
    if (response.bodyTooLarge) {
        ZTErr(kTag, "%s reply refused: body over %zu bytes", what, WeChatLogin::kMaxReplyBytes);
        reply.kind = ReplyKind::Invalid;
        return reply;
    }
    if (!response.succeeded) {
        ZTErr(kTag, "%s request failed (status %ld)", what, response.responseCode);
        reply.kind = ReplyKind::Failed;
        return reply;
    }
    const std::string_view body(response.body.data(), response.body.size());
    // Each refusal ends as Invalid, so callers see a single code for them and only the log line
    // tells the causes apart.
    switch (engine::json::parseUntrusted(body, WeChatLogin::kMaxReplyBytes, reply.doc, true)) {
    case engine::json::Refusal::TooLarge:
        ZTErr(kTag, "%s reply refused: body over %zu bytes", what, WeChatLogin::kMaxReplyBytes);
        reply.kind = ReplyKind::Invalid;
        return reply;
    case engine::json::Refusal::OversizedExponent:
        ZTErr(kTag, "%s reply refused: a number has an exponent of more than three digits", what);
        reply.kind = ReplyKind::Invalid;
        return reply;
    case engine::json::Refusal::MalformedString:
        ZTErr(kTag, "%s reply refused: a string is not UTF-8 once its escapes are decoded", what);
        reply.kind = ReplyKind::Invalid;
        return reply;
    case engine::json::Refusal::Syntax:
        ZTErr(kTag, "%s reply is not valid JSON: %s at offset %zu", what,
              rapidjson::GetParseError_En(reply.doc.GetParseError()), reply.doc.GetErrorOffset());
        reply.kind = ReplyKind::Invalid;
        return reply;
    case engine::json::Refusal::None:
        break;
    }
    // Valid JSON may also be an array or a bare number, and looking up members is only allowed on
    // an object.
    if (!reply.doc.IsObject()) {
        ZTErr(kTag, "%s reply is not a JSON object", what);
        reply.kind = ReplyKind::Invalid;
        return reply;
    }
    Members members(reply.doc);
    // Recorded apart from the value because onVerifyReply treats a missing code differently from a
    // zero one.
    reply.hasErrcode = reply.doc.HasMember("errcode");
    members.integer("errcode", reply.errcode);
    members.text("errmsg", reply.errmsg);
    if (!members.ok()) {
        reply.kind = ReplyKind::Invalid;
        return reply;
    }
    // WeChat adds "errcode": 0 to some successful answers; only a non-zero code is an error.
    if (reply.hasErrcode && reply.errcode != 0) {
        ZTErr(kTag, "%s reply: errcode %d", what, reply.errcode);
        reply.kind = ReplyKind::WeChatError;
        return reply;
    }
    reply.kind = ReplyKind::Ok;
    return reply;
}

// The callback's code and message for a reply that is not Ok.
std::pair<int, std::string> failureOf(const Reply& reply)
{
    switch (reply.kind) {
    case ReplyKind::Failed:
        return {WeChatLogin::kResultRequestFailed, kMsgRequestFailed};
    case ReplyKind::Invalid:
        return {WeChatLogin::kResultInvalidJson, kMsgInvalidJson};
    // Ok gets here from onVerifyReply when WeChat answered errcode 0; the pair is then 0 with
    // WeChat's message, which means success.
    case ReplyKind::WeChatError:
    case ReplyKind::Ok:
        break;
    }
    return {reply.errcode, reply.errmsg};
}

} // namespace

// Request handlers capture this without owning it, which works because the instance is never
// destroyed.
WeChatLogin* WeChatLogin::getInstance()
{
    static auto* instance = new WeChatLogin(); // lives as long as the process
    return instance;
}

WeChatLogin::WeChatLogin() : m_oauthHost(DeploymentSettings::kWeChatOAuthHost) {}

bool WeChatLogin::hasOversizedExponent(const std::string& text)
{
    return engine::json::hasOversizedExponent(text);
}

// Replaces the last path segment with the wanted size: an address ending in /abc/0 with size 96
// comes out ending in /abc/96. One that ends in a slash gets the size appended.
std::string WeChatLogin::headImageAddress(const std::string& address, int size)
{
    const std::string sizeText = std::to_string(size);
    const size_t scheme = address.find("://");
    // The search starts after the three characters of "://", so the scheme's own slashes are not
    // taken for the start of a path. Without a scheme the whole text counts as path.
    const size_t pathStart = scheme == std::string::npos ? 0 : address.find('/', scheme + 3);
    const size_t slash = address.rfind('/');
    if (pathStart == std::string::npos || slash == std::string::npos || slash < pathStart) {
        // No path at all: the size becomes the only segment.
        return address + "/" + sizeText;
    }
    return address.substr(0, slash + 1) + sizeText;
}

// A Java call that yields no value gives an empty string, here and in getAppSecret.
std::string WeChatLogin::getAppID()
{
    return engine::JniHelper::callStaticStringMethod(Util::kActivityClass, "getAppID", "()Ljava/lang/String;")
        .value_or(std::string());
}

std::string WeChatLogin::getAppSecret()
{
    return engine::JniHelper::callStaticStringMethod(Util::kActivityClass, "getAppSecret", "()Ljava/lang/String;")
        .value_or(std::string());
}

// Only starts the sign-in on the Java side; the exchange continues when codeResponseAndroid is
// given a code.
void WeChatLogin::authStart()
{
    engine::JniHelper::callStaticVoidMethod(Util::kActivityClass, "weixinLogin", "()V");
}

bool WeChatLogin::isInstalled()
{
    return engine::JniHelper::callStaticBooleanMethod(Util::kActivityClass, "isInstall", "()Z").value_or(false);
}

// Overwrites the tokens in memory with those in the secure store. Copies found in the settings
// file are deleted without being read, while the two token times stay there because auth needs
// them.
void WeChatLogin::loadSaved()
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    m_strAccessToken = store->getString(kAccessTokenKey);
    m_strRefreshToken = store->getString(kRefreshTokenKey);
    m_strUnionID = store->getString(kUnionIdKey);
    m_strOpenID = store->getString(kOpenIdKey);
    // Older builds kept these in the plain settings file; they must not stay there.
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const char* key : {kAccessTokenKey, kRefreshTokenKey, kUnionIdKey, kOpenIdKey}) {
        if (settings->isKeyExist(key)) {
            settings->deleteValueForKey(key);
        }
    }
}

// Both times get the same stamp, so a refresh restarts the age of the access token and of the
// refresh token alike. withUnionId is false after a refresh, whose reply does not update the union
// ID.
void WeChatLogin::saveTokens(bool withUnionId)
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    store->setString(kAccessTokenKey, m_strAccessToken);
    store->setString(kRefreshTokenKey, m_strRefreshToken);
    store->setString(kOpenIdKey, m_strOpenID);
    if (withUnionId) {
        store->setString(kUnionIdKey, m_strUnionID);
    }
    const double now = engine::clock::now();
    engine::UserDefault::getInstance()->setDoubleForKey(kAccessTimeKey, now);
    engine::UserDefault::getInstance()->setDoubleForKey(kRefreshTimeKey, now);
}

// The callback is kept for whichever route is taken and may be called long after this returns. The
// app ID is read up front because a refresh sends it.
void WeChatLogin::auth(ResultCallback callback)
{
    m_authCallback = std::move(callback);
    m_strAppID = getAppID();
    m_strAppSecret = getAppSecret();
    ZTInfo(kTag, "AppId: %s", m_strAppID.c_str());

    loadSaved();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const double accessTime = settings->getDoubleForKey(kAccessTimeKey, 0.0);
    const double refreshTime = settings->getDoubleForKey(kRefreshTimeKey, 0.0);
    const double now = engine::clock::now();

    // A young time with no token (the secure store was lost) would only fail at WeChat until the
    // time ages, so it counts as no sign-in.
    if (!m_strAccessToken.empty() && now - accessTime < kAccessTokenSeconds) {
        ZTInfo(kTag, "access token is useable ,login direct");
        getAccessTokenBack();
        return;
    }
    // One unsigned comparison tests both ends of the refresh window. An age below the start wraps
    // to a huge number (one second short becomes 4294967295) and so fails the same test as an age
    // past the end.
    const auto age = static_cast<std::int64_t>(now - refreshTime);
    const auto sinceWindow = static_cast<std::uint32_t>(age - kRefreshWindowStart);
    if (m_strRefreshToken.empty() || sinceWindow > kRefreshWindowLength) {
        ZTInfo(kTag, "refresh token has out of time,or you have not doing the first auth,start auth");
        authStart();
        return;
    }
    ZTInfo(kTag, "refresh token is going to out of time,refresh the refresh token");
    // A failed refresh is shown to the user and followed by a full sign-in; the callback given to
    // auth is not told about it and waits for the outcome of that sign-in.
    refreshAccessToken([this](int code, const std::string& message) {
        if (code == 0) {
            getAccessTokenBack();
            return;
        }
        PromptLayer::createObject(message);
        authStart();
    });
}

// The ID and secret passed in replace those read by auth, and the code exchange sends these.
void WeChatLogin::codeResponseAndroid(const std::string& code, const std::string& appID,
                                      const std::string& appSecret)
{
    m_strCode = code;
    m_strAppID = appID;
    m_strAppSecret = appSecret;
    requestAccessToken();
}

// Clears the copies in memory only; the secure store keeps its values until saveTokens overwrites
// them.
void WeChatLogin::reset()
{
    m_strAccessToken.clear();
    m_strRefreshToken.clear();
    m_strUnionID.clear();
    m_strOpenID.clear();
}

// Builds the GET address from the host, path and query: values "T" and "a b" give
// ?access_token=T&openid=a%20b. Keys are not escaped, so they must be plain URL characters. The
// value pointers are only used during this call.
void WeChatLogin::send(const char* tag, const std::string& path,
                       std::initializer_list<std::pair<const char*, const std::string*>> query, std::size_t maxBody,
                       std::function<void(const engine::HttpResponse&)> handler)
{
    std::string url = m_oauthHost + path;
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += percentEncode(*value);
        separator = '&';
    }
    engine::HttpRequest request;
    request.type = engine::HttpRequest::Type::Get;
    request.url = std::move(url);
    request.headers.push_back(kJsonHeader);
    request.tag = tag;
    request.maxBodyBytes = maxBody;
    request.callback = std::move(handler);
    engine::HttpClient::getInstance()->send(std::move(request));
}

// The callback is not cleared, so a later code exchange reports to the same one until auth is
// called again.
void WeChatLogin::finish(int code, const std::string& message)
{
    if (m_authCallback) {
        m_authCallback(code, message);
    }
}

void WeChatLogin::requestAccessToken()
{
    m_bBusy = true;
    ZTInfo(kTag, "requestAccessToken");
    // Cleared before the request because updateFields keeps the old value of an absent member,
    // which could otherwise mix a previous account's IDs with the new tokens.
    reset();
    static const std::string kGrant = "authorization_code";
    send(kTagAccessToken, "/sns/oauth2/access_token",
         {{"appid", &m_strAppID}, {"secret", &m_strAppSecret}, {"code", &m_strCode}, {"grant_type", &kGrant}},
         kMaxReplyBytes, [this](const engine::HttpResponse& response) { onAccessTokenReply(response); });
}

// Success saves the tokens and goes on to the profile without calling finish; the auth callback
// hears from this step only when it fails.
void WeChatLogin::onAccessTokenReply(const engine::HttpResponse& response)
{
    m_bBusy = false;
    Reply reply = readReply(response, "access token");
    if (reply.kind == ReplyKind::Ok) {
        if (updateFields(reply.doc, {{"access_token", &m_strAccessToken},
                                     {"refresh_token", &m_strRefreshToken},
                                     {"openid", &m_strOpenID},
                                     {"unionid", &m_strUnionID},
                                     {"expires_in", &m_nExpiresIn}})) {
            saveTokens(true);
            getAccessTokenBack();
            return;
        }
        // Reached when a member had the wrong type: no token was changed or saved, and the failure
        // is reported like unreadable JSON.
        reply.kind = ReplyKind::Invalid;
    }
    const auto [code, message] = failureOf(reply);
    finish(code, message);
}

void WeChatLogin::getAccessTokenBack()
{
    ZTInfo(kTag, "授权结束，获取access token返回");
    requestUserInfo();
}

// Needs the access token and open ID in memory, from loadSaved, a refresh or a code exchange.
void WeChatLogin::requestUserInfo()
{
    m_bBusy = true;
    ZTInfo(kTag, "requestUserInfo");
    send(kTagUserInfo, "/sns/userinfo", {{"access_token", &m_strAccessToken}, {"openid", &m_strOpenID}},
         kMaxReplyBytes, [this](const engine::HttpResponse& response) { onUserInfoReply(response); });
}

void WeChatLogin::onUserInfoReply(const engine::HttpResponse& response)
{
    // The body is parsed as it arrived: JSON's own unescaping turns "\/" into "/", and removing
    // backslashes beforehand would corrupt every other escape (quotes, \uXXXX in nicknames).
    Reply reply = readReply(response, "profile");
    if (reply.kind == ReplyKind::Ok) {
        if (updateFields(reply.doc, {{"nickname", &m_strNickname},
                                     {"sex", &m_nSex},
                                     {"province", &m_strProvince},
                                     {"country", &m_strCountry},
                                     {"headimgurl", &m_strHeadImgUrl},
                                     {"openid", &m_strOpenID},
                                     {"unionid", &m_strUnionID}})) {
            ZTInfo(kTag, "获取用户信息结束");
            // Cleared before finish so that the callback already finds the login idle; code 0 with
            // an empty message is the success result.
            m_bBusy = false;
            finish(0, std::string());
            return;
        }
        reply.kind = ReplyKind::Invalid;
    }
    m_bBusy = false;
    const auto [code, message] = failureOf(reply);
    finish(code, message);
}

// Does not reset the members first, so a failed refresh leaves the old tokens in place. One slot
// holds the callback, so run one refresh at a time.
void WeChatLogin::refreshAccessToken(ResultCallback callback)
{
    m_refreshCallback = std::move(callback);
    static const std::string kGrant = "refresh_token";
    send(kTagRefresh, "/sns/oauth2/refresh_token",
         {{"appid", &m_strAppID}, {"grant_type", &kGrant}, {"refresh_token", &m_strRefreshToken}}, kMaxReplyBytes,
         [this](const engine::HttpResponse& response) { onRefreshReply(response); });
}

void WeChatLogin::onRefreshReply(const engine::HttpResponse& response)
{
    Reply reply = readReply(response, "refresh");
    int code = 0;
    std::string message;
    if (reply.kind == ReplyKind::Ok) {
        if (updateFields(reply.doc, {{"access_token", &m_strAccessToken},
                                     {"refresh_token", &m_strRefreshToken},
                                     {"openid", &m_strOpenID},
                                     {"expires_in", &m_nExpiresIn}})) {
            // The refresh reply is not read for a union ID, so the stored one is left alone.
            saveTokens(false);
            message = "刷新登录成功";
        } else {
            reply.kind = ReplyKind::Invalid;
        }
    }
    // Catches both a bad reply and one just turned Invalid above; otherwise code stays 0 with the
    // success message.
    if (reply.kind != ReplyKind::Ok) {
        std::tie(code, message) = failureOf(reply);
    }
    // Moved out first: the handler may start another refresh.
    ResultCallback callback = std::move(m_refreshCallback);
    // A moved-from std::function has no guaranteed content, so the slot is emptied explicitly.
    m_refreshCallback = nullptr;
    if (callback) {
        callback(code, message);
    }
}

// Asks WeChat whether the tokens in memory are still accepted; it changes neither the tokens nor
// the saved times.
void WeChatLogin::verifyAccessTokenUseable(ResultCallback callback)
{
    m_verifyCallback = std::move(callback);
    send(kTagVerify, "/sns/auth", {{"access_token", &m_strAccessToken}, {"openid", &m_strOpenID}}, kMaxReplyBytes,
         [this](const engine::HttpResponse& response) { onVerifyReply(response); });
}

void WeChatLogin::onVerifyReply(const engine::HttpResponse& response)
{
    Reply reply = readReply(response, "token check");
    std::pair<int, std::string> result;
    if (reply.kind == ReplyKind::Ok && !reply.hasErrcode) {
        // WeChat always answers this request with an errcode; a reply without one proves nothing.
        ZTErr(kTag, "token check reply has no errcode");
        result = {kResultInvalidJson, kMsgInvalidJson};
    } else {
        // Serves success as well: errcode 0 passes through as code 0, and a non-zero code arrives
        // with WeChat's message.
        result = failureOf(reply);
    }
    // Taken out before the call; emptying the slot afterwards would wipe the callback of a check
    // started by the handler.
    ResultCallback callback = std::move(m_verifyCallback);
    m_verifyCallback = nullptr;
    if (callback) {
        callback(result.first, result.second);
    }
}

// The callback gets 0 with the image bytes, 1 when the profile gave no address, or 2 when the
// request failed. The profile must be loaded first, since that is what fills in the address.
void WeChatLogin::requestHeadImg(HeadImageCallback callback, int size)
{
    m_headImageCallback = std::move(callback);
    loadUserHead(size);
}

void WeChatLogin::loadUserHead(int size)
{
    ZTInfo(kTag, "请求头像数据");
    if (m_strHeadImgUrl.empty()) {
        if (m_headImageCallback) {
            m_headImageCallback(1, "没有头像链接", nullptr, 0);
        }
        return;
    }
    // Built by hand instead of through send, because the profile gives a complete address that
    // does not belong under the OAuth host, and the size limit is the one for images.
    engine::HttpRequest request;
    request.type = engine::HttpRequest::Type::Get;
    request.url = headImageAddress(m_strHeadImgUrl, size);
    request.headers.push_back(kJsonHeader);
    request.tag = kTagHeadImage;
    request.maxBodyBytes = kMaxHeadImageBytes;
    request.callback = [this](const engine::HttpResponse& response) { onHeadImageReply(response); };
    engine::HttpClient::getInstance()->send(std::move(request));
}

// Saves the picture, uploads it, calls the callback and posts the general notification last. A
// failed save only skips the saved notification, so code 0 tells that the download worked, not
// that a file exists.
void WeChatLogin::onHeadImageReply(const engine::HttpResponse& response)
{
    if (!response.succeeded) {
        ZTErr(kTag, "head image request failed (status %ld)", response.responseCode);
        if (m_headImageCallback) {
            m_headImageCallback(2, kMsgRequestFailed, nullptr, 0);
        }
        return;
    }
    ZTInfo(kTag, "获取头像 http返回");
    // Borrowed from the response body, so a callback that wants to keep the picture must copy the
    // bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(response.body.data());
    const std::size_t length = response.body.size();

    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    // Named after the user ID, so user 1234 gets 1234.png and a new download overwrites the old
    // picture.
    const std::string path = folder + std::to_string(UserInfo::instance()->m_dwUserID) + ".png";
    if (engine::FileUtils::getInstance()->writeDataToFile(bytes, length, path)) {
        ZTInfo(kTag, "save headimg to local success");
        engine::NotificationCenter::getInstance()->postNotification(kHeadImageSavedNotification, nullptr);
    } else {
        ZTErr(kTag, "save headimg to local fail");
    }
    saveImg(bytes, length);
    if (m_headImageCallback) {
        m_headImageCallback(0, "获取头像成功", bytes, length);
    }
    engine::NotificationCenter::getInstance()->postNotification(kHeadImageNotification, nullptr);
}

// Uploads the picture whole or not at all; each refusal is only logged, and the caller continues
// with its callback and notification either way.
void WeChatLogin::saveImg(const unsigned char* bytes, std::size_t length)
{
    if (length > kMaxPayloadBytes) {
        ZTErr(kTag, "head image of %zu bytes is too large to send", length);
        return;
    }
    if (length == 0 || bytes == nullptr) {
        ZTErr(kTag, "head image is empty; not uploaded");
        return;
    }
    if (length > kFaceUploadBytes) {
        // A cut image would be a broken picture on every other player's screen.
        ZTErr(kTag, "head image of %zu bytes is over %zu bytes; not uploaded", length, kFaceUploadBytes);
        return;
    }
    ZTInfo(kTag, "上传头像到服务器");
    ZTInfo(kTag, "head image size:%d", static_cast<int>(length));
    // The message carries a buffer of fixed size, so a shorter image is followed by zeros up to
    // kFaceUploadBytes. The size check above keeps the copy within the buffer.
    std::vector<unsigned char> buffer(kFaceUploadBytes, 0);
    std::memcpy(buffer.data(), bytes, length);
    SendMsg::saveCustomerHead(buffer.data(), buffer.size());
}
