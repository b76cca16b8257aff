#include "platform/engine/binary_messenger.h"

namespace engine {

void BinaryMessenger::send(const std::string &channel, const std::vector<uint8_t> &message, BinaryReply reply) const {
    BinaryMessageHandler handler;
    {
        std::lock_guard lock(mutex_);
        auto it = handlers_.find(channel);
        if (it != handlers_.end()) handler = it->second;
    }
    if (!reply) reply = [](const uint8_t *, size_t) {};
    if (!handler) {
        reply(nullptr, 0);
        return;
    }
    // The handler runs outside the lock: it may install handlers or send again.
    handler(message.data(), message.size(), std::move(reply));
}

void BinaryMessenger::setMessageHandler(const std::string &channel, BinaryMessageHandler handler) {
    std::lock_guard lock(mutex_);
    if (handler)
        handlers_[channel] = std::move(handler);
    else
        handlers_.erase(channel);
}

bool BinaryMessenger::hasHandler(const std::string &channel) const {
    std::lock_guard lock(mutex_);
    return handlers_.count(channel) > 0;
}

void BinaryMessenger::clear() {
    std::map<std::string, BinaryMessageHandler> old;
    {
        std::lock_guard lock(mutex_);
        old.swap(handlers_);
    }
}

}  // namespace engine
