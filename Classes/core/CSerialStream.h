#pragma once
// Sequential reader (and writer) over a byte buffer that it does not own. Every operation checks
// the bytes that remain first; a refused operation copies nothing and does not move.

#include <cstddef>
#include <type_traits>

class CSerialStream {
public:
    CSerialStream(void* data, unsigned int size);
    // A read-only stream over received data: WriteData is refused.
    CSerialStream(const void* data, unsigned int size);
    ~CSerialStream() = default;

    bool ReadData(void* destination, unsigned int n);
    template <typename T>
    bool ReadData(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "ReadData copies bytes");
        return ReadData(static_cast<void*>(&value), static_cast<unsigned int>(sizeof(T)));
    }

    bool WriteData(const void* source, unsigned int n);
    template <typename T>
    bool WriteData(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "WriteData copies bytes");
        return WriteData(static_cast<const void*>(&value), static_cast<unsigned int>(sizeof(T)));
    }

    // Address of the next n bytes, advancing past them; nullptr when fewer remain.
    const void* GetData(unsigned int n);

    // Address of the zero-terminated UTF-16 (ReadStringW) or 8-bit (ReadStringA) text at the
    // position, advancing past its terminator; nullptr, without moving, when no terminator lies
    // inside the buffer. The UTF-16 text need not be aligned: copy its units with memcpy.
    const void* ReadStringW();
    const char* ReadStringA();

    unsigned int GetPosition() const { return m_position; }
    unsigned int GetSize() const { return m_size; }
    unsigned int GetRemaining() const { return m_size - m_position; }

private:
    unsigned char* m_data;
    unsigned int m_size;
    unsigned int m_position = 0;
    bool m_writable;
};
