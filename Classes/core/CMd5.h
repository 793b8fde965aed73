#pragma once
// MD5 message digest (RFC 1321). Passwords travel to the servers only as this digest.

#include <cstddef>
#include <cstdint>

class CMd5 {
public:
    CMd5() { Init(); }

    void Init();
    void Update(const void* input, size_t length);
    // Pads, appends the length and leaves the digest in the context; Init() starts over.
    void Final();
    // Init, Update and Final in one call; the returned 16 bytes live in the context.
    const unsigned char* MakeMD5(const void* input, size_t length);

    const unsigned char* digest() const { return m_digest; }

    // One 64-byte block into the state words.
    static void Transform(uint32_t state[4], const unsigned char block[64]);

private:
    uint32_t m_state[4] = {};
    uint32_t m_count[2] = {}; // bit count, low word first
    unsigned char m_buffer[64] = {};
    unsigned char m_digest[16] = {};
};
