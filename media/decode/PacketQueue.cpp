/*
 * Keeps a FIFO of packets with a running byte total: Push adds each packet's size, Pop subtracts
 * it and Clear resets both, so Full checks its bounds without walking the deque.
 */
#include "media/decode/PacketQueue.h"

namespace zz::decode {

void TPacketQueue::Push(TPacketPtr packet) {
    mBytes += static_cast<std::size_t>(packet->size);
    mPackets.push_back(std::move(packet));
}

TPacketPtr TPacketQueue::Pop() {
    if (mPackets.empty()) return nullptr;
    TPacketPtr packet = std::move(mPackets.front());
    mPackets.pop_front();
    mBytes -= static_cast<std::size_t>(packet->size);
    return packet;
}

void TPacketQueue::Clear() {
    mPackets.clear();
    mBytes = 0;
}

}  // namespace zz::decode
