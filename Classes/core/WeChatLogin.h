#pragma once
// The player's WeChat identity for the login server. The Java part runs WeChat's authorisation
// and hands back a code; the code is exchanged for OAuth2 tokens with WeChat's web API, the
// profile (OpenID, sex, nickname, head-image address) is fetched, and the tokens are kept between
// runs so that a recent sign-in is reused or refreshed. The head image is downloaded, stored as
// "<user ID>.png" in the writable folder and uploaded to the login server.
//
// Tokens, OpenID and UnionID live in the secure store, never in the plain settings store; only
// the two request times are plain settings. No token, secret, code or identity is ever logged.
//
// Replies are untrusted: a body over 64 KiB is refused, a number with an exponent of more than
// three digits is refused before parsing, parsing is iterative (no recursion on nesting), text
// must be valid UTF-8 and every member is type-checked before use. A reply that fails any of
// these counts as not valid JSON.
//
// Main thread only: requests start there and the HTTP client answers there.

#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class WeChatLogin : public engine::Ref {
public:
    using ResultCallback = std::function<void(int code, const std::string& message)>;
    using HeadImageCallback =
        std::function<void(int code, const std::string& message, const unsigned char* bytes, std::size_t length)>;

    // Result codes besides 0 (success) and WeChat's own "errcode" values.
    static constexpr int kResultInvalidJson = 1;
    static constexpr int kResultRequestFailed = 2;

    // Secure-store keys.
    static constexpr const char* kAccessTokenKey = "AccessToken";
    static constexpr const char* kRefreshTokenKey = "RefreshToken";
    static constexpr const char* kUnionIdKey = "UnionID";
    static constexpr const char* kOpenIdKey = "OpenID";
    // Settings-store keys (seconds since the epoch).
    static constexpr const char* kAccessTimeKey = "RequestAccessTime";
    static constexpr const char* kRefreshTimeKey = "RequestRefreshTime";

    // Request tags.
    static constexpr const char* kTagAccessToken = "GET_ACCESS_TOKEN";
    static constexpr const char* kTagUserInfo = "GET_USERINFO";
    static constexpr const char* kTagVerify = "VERIFY_ACCESS_TOKEN";
    static constexpr const char* kTagRefresh = "REFRESH_ACCESS_TOKEN";
    static constexpr const char* kTagHeadImage = "LOAD_USER_HEAD";

    // Notifications.
    static constexpr const char* kHeadImageSavedNotification = "LOAD_WECHAT_USERHEAD";
    static constexpr const char* kHeadImageNotification = "GET_WECHAT_HEAD_IMG";

    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr std::size_t kMaxHeadImageBytes = 4 * 1024 * 1024;
    // Head images above this are kept locally but not uploaded.
    static constexpr std::size_t kFaceUploadBytes = 14400;
    static constexpr std::size_t kMaxPayloadBytes = 16376;
    static constexpr double kAccessTokenSeconds = 7200;
    static constexpr std::int64_t kRefreshWindowStart = 2419200;  // 28 days
    static constexpr std::uint32_t kRefreshWindowLength = 172799; // up to 30 days

    static WeChatLogin* getInstance();

    // The sign-in entry: reuses a young access token, refreshes one in its refresh window, or
    // starts WeChat's authorisation. The callback receives the final result.
    void auth(ResultCallback callback);
    // Java "weixinLogin"; nothing happens when it is missing.
    void authStart();
    bool isInstalled();
    bool checkCanAuth() { return isInstalled(); }

    // The Java part's answer to authStart (through the exported code callback).
    void codeResponseAndroid(const std::string& code, const std::string& appID, const std::string& appSecret);

    void requestAccessToken();
    void requestUserInfo();
    void getAccessTokenBack();
    void verifyAccessTokenUseable(ResultCallback callback);
    void refreshAccessToken(ResultCallback callback);
    void reset();

    void requestHeadImg(HeadImageCallback callback, int size);
    void loadUserHead(int size);
    // Uploads the image when it fits in the face record (at most 14,400 bytes); a larger one is
    // not sent at all rather than cut.
    void saveImg(const unsigned char* bytes, std::size_t length);

    // Java lookups; empty when missing.
    std::string getAppID();
    std::string getAppSecret();

    // The head-image address with its last path segment replaced by the size.
    static std::string headImageAddress(const std::string& address, int size);
    // Refuses texts that the JSON parser must not see (an exponent of more than three digits).
    static bool hasOversizedExponent(const std::string& text);

    // The OAuth host, scheme included (the deployment's by default; tests point it elsewhere).
    void setOAuthHost(const std::string& host) { m_oauthHost = host; }
    const std::string& getOAuthHost() const { return m_oauthHost; }

    // The profile and identity (the WeChat login request and the sign-in screens read them).
    const std::string& getOpenID() const { return m_strOpenID; }
    const std::string& getUnionID() const { return m_strUnionID; }
    const std::string& getNickname() const { return m_strNickname; }
    const std::string& getHeadImgUrl() const { return m_strHeadImgUrl; }
    const std::string& getProvince() const { return m_strProvince; }
    const std::string& getCountry() const { return m_strCountry; }
    int getSex() const { return m_nSex; }
    int getExpiresIn() const { return m_nExpiresIn; }
    bool isBusy() const { return m_bBusy; }

private:
    WeChatLogin();
    void send(const char* tag, const std::string& path,
              std::initializer_list<std::pair<const char*, const std::string*>> query, std::size_t maxBody,
              std::function<void(const engine::HttpResponse&)> handler);
    void loadSaved();
    void saveTokens(bool withUnionId);
    void onAccessTokenReply(const engine::HttpResponse& response);
    void onUserInfoReply(const engine::HttpResponse& response);
    void onRefreshReply(const engine::HttpResponse& response);
    void onVerifyReply(const engine::HttpResponse& response);
    void onHeadImageReply(const engine::HttpResponse& response);
    void finish(int code, const std::string& message);

    std::string m_strAppID;
    std::string m_strAppSecret;
    std::string m_strCode;
    std::string m_strAccessToken;
    std::string m_strRefreshToken;
    std::string m_strUnionID;
    std::string m_strOpenID;
    int m_nExpiresIn = 0;
    int m_nSex = 0;
    std::string m_strNickname;
    std::string m_strHeadImgUrl;
    std::string m_strProvince;
    std::string m_strCountry;
    ResultCallback m_authCallback;
    HeadImageCallback m_headImageCallback;
    ResultCallback m_verifyCallback;
    ResultCallback m_refreshCallback;
    bool m_bBusy = false;
    std::string m_oauthHost;
};
