#pragma once

#include "platform/engine/encodable_value.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Malformed bytes on a channel.
class ZANTREL_EXPORT CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Binary form of EncodableValue (the standard message codec's layout: one type
// byte, little-endian numbers, sizes in 1, 3 or 5 bytes, doubles aligned to 8).
class ZANTREL_EXPORT StandardMessageCodec {
public:
    static std::vector<uint8_t> encode(const EncodableValue &value);
    // Throws CodecError on truncated or unknown data, or trailing bytes.
    static EncodableValue decode(const uint8_t *data, size_t size);
    static EncodableValue decode(const std::vector<uint8_t> &bytes) {
        return decode(bytes.data(), bytes.size());
    }
};

struct MethodCall;

// Method calls and their reply envelopes over StandardMessageCodec.
// A reply envelope is 0 + value (success) or 1 + code + message + details
// (error); an empty reply means the method is not implemented.
class ZANTREL_EXPORT StandardMethodCodec {
public:
    static std::vector<uint8_t> encodeMethodCall(const MethodCall &call);
    static MethodCall decodeMethodCall(const uint8_t *data, size_t size);

    static std::vector<uint8_t> encodeSuccessEnvelope(const EncodableValue &result);
    static std::vector<uint8_t> encodeErrorEnvelope(const std::string &code, const std::string &message,
                                                    const EncodableValue &details);

    struct Envelope {
        bool success = false;
        EncodableValue value;  // success result, or error details
        std::string errorCode;
        std::string errorMessage;
    };
    static Envelope decodeEnvelope(const uint8_t *data, size_t size);
};

}  // namespace engine
