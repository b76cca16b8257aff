#pragma once

#include "platform/engine/export.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Answer to one message; an empty reply means nobody handled it.
using BinaryReply = std::function<void(const uint8_t *data, size_t size)>;
using BinaryMessageHandler = std::function<void(const uint8_t *data, size_t size, BinaryReply reply)>;

// Routes messages by channel name to the handler installed for that name.
// Handlers run on the caller's thread (the UI thread); a handler may keep the
// reply and answer later.
class ZANTREL_EXPORT BinaryMessenger {
public:
    // Delivers the message; a channel without a handler gets an empty reply at once.
    void send(const std::string &channel, const std::vector<uint8_t> &message, BinaryReply reply = {}) const;
    // Installs or (with an empty handler) removes the handler of a channel.
    void setMessageHandler(const std::string &channel, BinaryMessageHandler handler);
    bool hasHandler(const std::string &channel) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, BinaryMessageHandler> handlers_;
};

}  // namespace engine
