/*
 * Computes the 16-byte MD5 digest of data that may arrive in pieces. Init starts a message, Update
 * may follow any number of times, and Final closes it; MakeMD5 runs all three. Update keeps the
 * total bit count and up to 63 bytes that do not yet fill a block, and sends each full block to
 * Transform, which folds it into the four state words. One object handles one message at a time.
 */
#include "core/CMd5.h"

#include <cstring>

namespace {

// The fill block: a single 1 bit, then zeros.
const unsigned char kPadding[64] = {0x80};

// n must be 1 to 31, since a shift by 32 is undefined; Transform passes 4 to 23. Example:
// rotl(0x80000001, 4) is 0x18, the top bit coming back in at the bottom.
inline uint32_t rotl(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// A bitwise choice: where x has a 1 the bit comes from y, elsewhere from z. G does the same with z
// choosing between x and y.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Only a changes. Transform moves the four names round by one place per call, so each word is
// updated in turn. The sums rely on unsigned arithmetic wrapping at 32 bits.
template <uint32_t (*Fn)(uint32_t, uint32_t, uint32_t)>
inline void step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t)
{
    a = b + rotl(a + Fn(b, c, d) + x + t, s);
}

// Writes the low byte first on any machine: 0x67452301 becomes 01 23 45 67. out must have room for
// 4 * words bytes.
void encode(unsigned char* out, const uint32_t* in, size_t words)
{
    for (size_t i = 0; i < words; ++i) {
        out[4 * i] = static_cast<unsigned char>(in[i]);
        out[4 * i + 1] = static_cast<unsigned char>(in[i] >> 8);
        out[4 * i + 2] = static_cast<unsigned char>(in[i] >> 16);
        out[4 * i + 3] = static_cast<unsigned char>(in[i] >> 24);
    }
}

} // namespace

void CMd5::Init()
{
    m_count[0] = m_count[1] = 0;
    m_state[0] = 0x67452301u;
    m_state[1] = 0xefcdab89u;
    m_state[2] = 0x98badcfeu;
    m_state[3] = 0x10325476u;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void CMd5::Update(const void* input, size_t length)
{
    // A null pointer counts as no input whatever the length, so MakeMD5(nullptr, 5) gives the
    // digest of an empty message.
    if (input == nullptr || length == 0) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(input);
    // Bytes already waiting in the buffer, taken before the count moves on. After 70 bytes the
    // count is 560 bits; 560 >> 3 is 70, and 70 & 0x3F is 6.
    size_t index = (m_count[0] >> 3) & 0x3F;

    // Joining both words in 64 bits carries from the low word into the high one.
    const uint64_t bits = (static_cast<uint64_t>(m_count[1]) << 32 | m_count[0]) + (static_cast<uint64_t>(length) << 3);
    m_count[0] = static_cast<uint32_t>(bits);
    m_count[1] = static_cast<uint32_t>(bits >> 32);

    const size_t partLen = 64 - index;
    size_t i = 0;
    // With 6 bytes waiting and 130 arriving, 58 complete the buffered block, 64 more are hashed
    // straight from the input, and the last 8 are stored.
    if (length >= partLen) {
        std::memcpy(&m_buffer[index], bytes, partLen);
        Transform(m_state, m_buffer);
        // Written as i + 63 < length because length - 64 would wrap for an input shorter than 64
        // bytes.
        for (i = partLen; i + 63 < length; i += 64) {
            Transform(m_state, &bytes[i]);
        }
        index = 0;
    }
    // What is left always fits: index plus the remaining bytes is below 64.
    std::memcpy(&m_buffer[index], &bytes[i], length - i);
}

void CMd5::Final()
{
    unsigned char bits[8];
    // The length must be saved first, because the Update calls below also raise m_count.
    encode(bits, m_count, 2);
    const size_t index = (m_count[0] >> 3) & 0x3F;
    // Pads until 8 bytes of a block are free: 3 waiting bytes need 53, 55 need 1, and 56 need 64,
    // running into another block. The result is 1 to 64, so kPadding is long enough.
    const size_t padLen = index < 56 ? 56 - index : 120 - index;
    Update(kPadding, padLen);
    // These 8 bytes complete the last block, so Transform has run before the state is written out
    // as the digest.
    Update(bits, 8);
    encode(m_digest, m_state, 4);
}

const unsigned char* CMd5::MakeMD5(const void* input, size_t length)
{
    Init();
    Update(input, length);
    Final();
    // The pointer leads into this object: the next Final overwrites the bytes, and they go when
    // the object does.
    return m_digest;
}

void CMd5::Transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        // Built byte by byte, so the block needs no alignment; Update passes addresses anywhere in
        // the input. Each cast comes before its shift, since a byte of 0x80 or more shifted by 24
        // would not fit a signed int.
        x[i] = static_cast<uint32_t>(block[4 * i]) | static_cast<uint32_t>(block[4 * i + 1]) << 8
             | static_cast<uint32_t>(block[4 * i + 2]) << 16 | static_cast<uint32_t>(block[4 * i + 3]) << 24;
    }
    uint32_t a = state[0];
    uint32_t b = state[1];
    uint32_t c = state[2];
    uint32_t d = state[3];

    step<F>(a, b, c, d, x[0], 7, 0xd76aa478u);
    step<F>(d, a, b, c, x[1], 12, 0xe8c7b756u);
    step<F>(c, d, a, b, x[2], 17, 0x242070dbu);
    step<F>(b, c, d, a, x[3], 22, 0xc1bdceeeu);
    step<F>(a, b, c, d, x[4], 7, 0xf57c0fafu);
    step<F>(d, a, b, c, x[5], 12, 0x4787c62au);
    step<F>(c, d, a, b, x[6], 17, 0xa8304613u);
    step<F>(b, c, d, a, x[7], 22, 0xfd469501u);
    step<F>(a, b, c, d, x[8], 7, 0x698098d8u);
    step<F>(d, a, b, c, x[9], 12, 0x8b44f7afu);
    step<F>(c, d, a, b, x[10], 17, 0xffff5bb1u);
    step<F>(b, c, d, a, x[11], 22, 0x895cd7beu);
    step<F>(a, b, c, d, x[12], 7, 0x6b901122u);
    step<F>(d, a, b, c, x[13], 12, 0xfd987193u);
    step<F>(c, d, a, b, x[14], 17, 0xa679438eu);
    step<F>(b, c, d, a, x[15], 22, 0x49b40821u);

    // The rounds differ in the order they read the block: the first goes straight through, this
    // one starts at word 1 and moves by 5 modulo 16, the third starts at 5 and moves by 3, the
    // fourth starts at 0 and moves by 7.
    step<G>(a, b, c, d, x[1], 5, 0xf61e2562u);
    step<G>(d, a, b, c, x[6], 9, 0xc040b340u);
    step<G>(c, d, a, b, x[11], 14, 0x265e5a51u);
    step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aau);
    step<G>(a, b, c, d, x[5], 5, 0xd62f105du);
    step<G>(d, a, b, c, x[10], 9, 0x02441453u);
    step<G>(c, d, a, b, x[15], 14, 0xd8a1e681u);
    step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8u);
    step<G>(a, b, c, d, x[9], 5, 0x21e1cde6u);
    step<G>(d, a, b, c, x[14], 9, 0xc33707d6u);
    step<G>(c, d, a, b, x[3], 14, 0xf4d50d87u);
    step<G>(b, c, d, a, x[8], 20, 0x455a14edu);
    step<G>(a, b, c, d, x[13], 5, 0xa9e3e905u);
    step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8u);
    step<G>(c, d, a, b, x[7], 14, 0x676f02d9u);
    step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8au);

    step<H>(a, b, c, d, x[5], 4, 0xfffa3942u);
    step<H>(d, a, b, c, x[8], 11, 0x8771f681u);
    step<H>(c, d, a, b, x[11], 16, 0x6d9d6122u);
    step<H>(b, c, d, a, x[14], 23, 0xfde5380cu);
    step<H>(a, b, c, d, x[1], 4, 0xa4beea44u);
    step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9u);
    step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60u);
    step<H>(b, c, d, a, x[10], 23, 0xbebfbc70u);
    step<H>(a, b, c, d, x[13], 4, 0x289b7ec6u);
    step<H>(d, a, b, c, x[0], 11, 0xeaa127fau);
    step<H>(c, d, a, b, x[3], 16, 0xd4ef3085u);
    step<H>(b, c, d, a, x[6], 23, 0x04881d05u);
    step<H>(a, b, c, d, x[9], 4, 0xd9d4d039u);
    step<H>(d, a, b, c, x[12], 11, 0xe6db99e5u);
    step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8u);
    step<H>(b, c, d, a, x[2], 23, 0xc4ac5665u);

    step<I>(a, b, c, d, x[0], 6, 0xf4292244u);
    step<I>(d, a, b, c, x[7], 10, 0x432aff97u);
    step<I>(c, d, a, b, x[14], 15, 0xab9423a7u);
    step<I>(b, c, d, a, x[5], 21, 0xfc93a039u);
    step<I>(a, b, c, d, x[12], 6, 0x655b59c3u);
    step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92u);
    step<I>(c, d, a, b, x[10], 15, 0xffeff47du);
    step<I>(b, c, d, a, x[1], 21, 0x85845dd1u);
    step<I>(a, b, c, d, x[8], 6, 0x6fa87e4fu);
    step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0u);
    step<I>(c, d, a, b, x[6], 15, 0xa3014314u);
    step<I>(b, c, d, a, x[13], 21, 0x4e0811a1u);
    step<I>(a, b, c, d, x[4], 6, 0xf7537e82u);
    step<I>(d, a, b, c, x[11], 10, 0xbd3af235u);
    step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bbu);
    step<I>(b, c, d, a, x[9], 21, 0xeb86d391u);

    // Adding to the old state, not replacing it, chains each block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
