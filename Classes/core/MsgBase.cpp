/*
 * The two derived constructors stamp the type, which NetworkManager::update checks before it casts
 * a message to NetworkMsg.
 */
#include "core/MsgBase.h"

#include "core/ZTLog.h"

#include <cstring>
#include <new>

namespace {
constexpr const char* kTag = "MsgBase";
}

MsgBase::MsgBase()
{
    ZTInfo(kTag, "MsgBase, this=%p", static_cast<void*>(this));
}

MsgBase::MsgBase(int slot)
    : m_slot(slot)
{
    ZTInfo(kTag, "MsgBase, this=%p", static_cast<void*>(this));
}

NetworkMsg::NetworkMsg(int slot)
    : MsgBase(slot)
{
    m_type = TYPE_DATA;
}

NetworkMsg::~NetworkMsg()
{
    delete[] m_buffer;
}

void NetworkMsg::setBuffer(const void* bytes, std::uint16_t length)
{
    // The old payload goes first, so bytes must not point into it.
    delete[] m_buffer;
    m_len = length;
    // The trailing () zeroes the block, which supplies the NUL: length 3 allocates 4 bytes and
    // copies 3.
    m_buffer = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(length) + 1]();
    if (m_buffer != nullptr && length > 0 && bytes != nullptr) {
        std::memcpy(m_buffer, bytes, length);
    }
}

NetworkStateMsg::NetworkStateMsg(int slot, NET_STATE_TYPE state)
    : MsgBase(slot)
    , m_state(state)
{
    m_type = TYPE_STATE;
}
