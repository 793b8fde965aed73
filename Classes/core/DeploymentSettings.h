#pragma once
// Values a deployment agrees with its servers and may replace here, in one place: the wire
// substitution tables and the client build identifier. Nothing else in the client spells them.

#include <array>
#include <cstdint>

namespace DeploymentSettings {

// Byte substitution applied to every frame from offset 4 on. The send table is a permutation
// with no fixed point; the receive table is its exact inverse. Regenerate both together with
// scripts/gen-substitution, never edit one by hand.
extern const std::array<std::uint8_t, 256> kSendTable;
extern const std::array<std::uint8_t, 256> kReceiveTable;

// Client build identifier announced in the verification message: 36 characters, GUID form,
// upper-case hexadecimal.
inline constexpr char kClientBuildId[] = "4C8A4678-65C8-4340-B5E2-D82025B3895B";
inline constexpr int kClientBuildIdLength = 36;
static_assert(sizeof(kClientBuildId) == kClientBuildIdLength + 1);

// The login password every WeChat user signs in with; only its MD5 digest travels, and it is
// never logged.
inline constexpr char kWeChatLoginPassword[] = "730918";

// ---- Login-server hosts ----
// Two host names per host type; the main controller picks the row by host type and the entry by
// the parity of the current time. Type 0 is the one in use; type 2 repeats production. The names
// below are placeholders of the reserved ".example" domain: a deployment writes its own here.
inline constexpr int kLoginHostTypeCount = 3;
inline constexpr int kLoginHostsPerType = 2;
inline constexpr const char* kLoginHosts[kLoginHostTypeCount][kLoginHostsPerType] = {
    {"login.appshell.example", "login.appshell.example"},
    {"login-test1.appshell.example", "login-test2.appshell.example"},
    {"login.appshell.example", "login.appshell.example"},
};
// The host type this build uses.
inline constexpr int kLoginHostType = 0;

// ---- WeChat sign-in (the WeChat bridge) ----
// Scheme and host of WeChat's OAuth web API, without a trailing slash. The sign-in requests go
// to this host over HTTPS with certificate verification on.
inline constexpr char kWeChatOAuthHost[] = "https://api.weixin.qq.com";

} // namespace DeploymentSettings
