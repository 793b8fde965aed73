/*
 * Walks one position through a caller's buffer, either copying bytes or returning addresses inside
 * it. The position never passes the size, so GetRemaining cannot wrap, and the checks rest on
 * that.
 */
#include "core/CSerialStream.h"

#include <cstring>

// A null buffer gets size 0 whatever size says.
CSerialStream::CSerialStream(void* data, unsigned int size)
    : m_data(static_cast<unsigned char*>(data))
    , m_size(data == nullptr ? 0 : size)
    , m_writable(true)
{
}

CSerialStream::CSerialStream(const void* data, unsigned int size)
    // The pointer is only ever read through while m_writable is false.
    : m_data(const_cast<unsigned char*>(static_cast<const unsigned char*>(data)))
    , m_size(data == nullptr ? 0 : size)
    , m_writable(false)
{
}

bool CSerialStream::ReadData(void* destination, unsigned int n)
{
    // Comparing n with the remainder avoids position + n, which could wrap for a huge n.
    if (n > GetRemaining() || (destination == nullptr && n > 0)) {
        return false;
    }
    // memcpy must not be given a null pointer, even for zero bytes.
    if (n > 0) {
        std::memcpy(destination, m_data + m_position, n);
    }
    m_position += n;
    return true;
}

bool CSerialStream::WriteData(const void* source, unsigned int n)
{
    if (!m_writable || n > GetRemaining() || (source == nullptr && n > 0)) {
        return false;
    }
    if (n > 0) {
        std::memcpy(m_data + m_position, source, n);
    }
    m_position += n;
    return true;
}

const void* CSerialStream::GetData(unsigned int n)
{
    if (n > GetRemaining() || m_data == nullptr) {
        return nullptr;
    }
    const unsigned char* at = m_data + m_position;
    m_position += n;
    // The address is good only as long as the caller's buffer, and may be unaligned.
    return at;
}

const void* CSerialStream::ReadStringW()
{
    if (m_data == nullptr) {
        return nullptr;
    }
    // The remainder is tested first so that m_size - 2 cannot wrap. Steps of two match whole
    // units: in 41 00 00 00 the terminator is found at offset 2, not 1.
    for (unsigned int at = m_position; GetRemaining() >= 2 && at <= m_size - 2; at += 2) {
        if (m_data[at] == 0 && m_data[at + 1] == 0) {
            const unsigned char* text = m_data + m_position;
            m_position = at + 2;
            return text;
        }
    }
    return nullptr;
}

const char* CSerialStream::ReadStringA()
{
    if (m_data == nullptr) {
        return nullptr;
    }
    const void* zero = std::memchr(m_data + m_position, 0, GetRemaining());
    if (zero == nullptr) {
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(m_data + m_position);
    m_position = static_cast<unsigned int>(static_cast<const unsigned char*>(zero) - m_data) + 1;
    return text;
}
