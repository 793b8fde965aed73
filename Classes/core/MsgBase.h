#pragma once
// Message objects that carry received frames and connection-state changes from the receiving
// workers to the main thread. Created on a worker with one reference, handed over through the
// locked inbound queue; from then on only the main thread touches them.

#include "engine/base/Ref.h"

#include <cstdint>

// Connection-state changes. 0 is never used.
enum NET_STATE_TYPE {
    NET_STATE_CONNECTING = 1,
    NET_STATE_CONNECTED = 2,
    NET_STATE_CONNECT_FAILED = 3,
    NET_STATE_LOST = 4,
    NET_STATE_CLOSED = 5, // closed on request
};

class MsgBase : public engine::Ref {
public:
    enum Type {
        TYPE_NONE = 0,
        TYPE_STATE = 1,
        TYPE_DATA = 2,
    };

    MsgBase();
    explicit MsgBase(int slot);
    ~MsgBase() override = default;

    int getSlot() const { return m_slot; }
    void setSlot(int slot) { m_slot = slot; }
    int getType() const { return m_type; }

protected:
    int m_slot = -1; // 0 login server, 1 game server, 2 reserved
    int m_type = TYPE_NONE;
};

class NetworkMsg : public MsgBase {
public:
    explicit NetworkMsg(int slot);
    ~NetworkMsg() override;
    NetworkMsg(const NetworkMsg&) = delete;
    NetworkMsg& operator=(const NetworkMsg&) = delete;

    virtual std::uint16_t getMainId() const { return m_mainId; }
    virtual void setMainId(std::uint16_t id) { m_mainId = id; }
    virtual std::uint16_t getSubId() const { return m_subId; }
    virtual void setSubId(std::uint16_t id) { m_subId = id; }
    virtual std::uint16_t getLen() const { return m_len; }
    // The payload, followed by one NUL byte; null when no buffer could be allocated.
    virtual const std::uint8_t* getBuffer() const { return m_buffer; }

    // Copies length bytes and a terminating NUL. When the allocation fails the buffer stays absent
    // and the length stays recorded.
    void setBuffer(const void* bytes, std::uint16_t length);

private:
    std::uint16_t m_mainId = 0;
    std::uint16_t m_subId = 0;
    std::uint16_t m_len = 0;
    std::uint8_t* m_buffer = nullptr;
};

class NetworkStateMsg : public MsgBase {
public:
    NetworkStateMsg(int slot, NET_STATE_TYPE state);

    NET_STATE_TYPE getState() const { return m_state; }

private:
    NET_STATE_TYPE m_state;
};
