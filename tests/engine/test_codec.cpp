/*
 * Checks the binary codec both ways: values are encoded and decoded back to equals, and a few
 * messages are compared byte by byte so that the layout itself cannot drift. The round trips alone
 * would pass if encoder and decoder changed together, which is why the layout and malformed-input
 * tests stand beside them. The method codec is covered on top, with calls and reply envelopes
 * carrying the same kinds of value.
 */
#include "platform/engine/method_call.h"
#include "platform/engine/standard_codec.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

// Mixes key types and nests a map in a list in a map; 1 << 40 is 1099511627776, which needs an
// int64.
EncodableValue sample() {
    EncodableMap inner{{EncodableValue("bytes"), EncodableValue(EncodableBytes{0, 1, 2, 255})},
                       {EncodableValue(int32_t(7)), EncodableValue(EncodableList{EncodableValue(), EncodableValue(true)})}};
    return EncodableValue(EncodableMap{
        {EncodableValue("nome"), EncodableValue("Açaí 500ml")},
        {EncodableValue("preco"), EncodableValue(12.5)},
        {EncodableValue("qtd"), EncodableValue(int64_t(1) << 40)},
        {EncodableValue("lista"), EncodableValue(EncodableList{EncodableValue(int32_t(-1)), EncodableValue(false),
                                                               EncodableValue(inner)})},
    });
}

}  // namespace

TEST(StandardMessageCodec, RoundTripKeepsEveryKind) {
    // The edges matter: -2147483647 - 1 is the smallest int32, written so because 2147483648 does
    // not fit an int, and 9007199254740993 is 2^53 + 1, which a detour through double would round.
    const std::vector<EncodableValue> cases = {
        EncodableValue(),
        EncodableValue(true),
        EncodableValue(false),
        EncodableValue(int32_t(-2147483647 - 1)),
        EncodableValue(int64_t(9007199254740993LL)),
        EncodableValue(-0.1),
        EncodableValue(""),
        EncodableValue(std::string(300, 'x')),     // two-byte size
        EncodableValue(std::string(70000, 'y')),   // four-byte size
        EncodableValue(EncodableBytes{}),
        EncodableValue(EncodableList{}),
        EncodableValue(EncodableMap{}),
        sample(),
    };
    for (const auto &value : cases) {
        const auto bytes = StandardMessageCodec::encode(value);
        EXPECT_EQ(StandardMessageCodec::decode(bytes), value) << toDebugString(value);
    }
    // int32 and int64 stay apart: an int64 that fits 32 bits is still an int64.
    auto v = StandardMessageCodec::decode(StandardMessageCodec::encode(EncodableValue(int64_t(5))));
    EXPECT_TRUE(v.is<int64_t>());
    // On 64-bit Linux qint64 is long long and int64_t is long, two distinct C++ types that must
    // end as the same kind.
    EXPECT_TRUE(EncodableValue(qint64(5)).is<int64_t>());
    EXPECT_TRUE(EncodableValue(5).is<int32_t>());
}

// Double keys are ordered totally: a NaN key, -0.0 and 0.0 each keep their entry.
TEST(StandardMessageCodec, MapsWithNaNKeysKeepEveryEntry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EncodableMap map;
    // emplace leaves an existing key alone, so keys taken as equal would show as a smaller map.
    // Under plain < a NaN is unordered against every number and -0.0 equals 0.0; -nan differs from
    // nan by its sign bit.
    for (const auto &[key, value] : std::vector<std::pair<double, int32_t>>{{nan, 1}, {1.0, 2}, {-0.0, 3}, {0.0, 4}, {-nan, 5}})
        map.emplace(EncodableValue(key), EncodableValue(value));
    ASSERT_EQ(map.size(), 5u);
    const EncodableValue decoded = StandardMessageCodec::decode(StandardMessageCodec::encode(EncodableValue(map)));
    const auto *back = decoded.getIf<EncodableMap>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), 5u);
    EXPECT_EQ(back->at(EncodableValue(nan)).toInt(), 1);
    EXPECT_EQ(back->at(EncodableValue(1.0)).toInt(), 2);
    EXPECT_EQ(back->at(EncodableValue(-0.0)).toInt(), 3);
    EXPECT_EQ(back->at(EncodableValue(0.0)).toInt(), 4);
    EXPECT_EQ(decoded, EncodableValue(map));
}

TEST(StandardMessageCodec, WireLayout) {
    EXPECT_EQ(StandardMessageCodec::encode(EncodableValue(int32_t(1))), (std::vector<uint8_t>{3, 1, 0, 0, 0}));
    EXPECT_EQ(StandardMessageCodec::encode(EncodableValue("ab")), (std::vector<uint8_t>{7, 2, 'a', 'b'}));
    // A double inside a list is aligned to 8 bytes from the message start.
    auto list = StandardMessageCodec::encode(EncodableValue(EncodableList{EncodableValue(1.0)}));
    // Type byte, count, the item's type byte at index 2, five bytes of padding up to index 8, then
    // the eight of the double: 16 in all, where unpadded it would be 11.
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0], 12);
    EXPECT_EQ(list[2], 6);
    const auto big = StandardMessageCodec::encode(EncodableValue(std::string(300, 'x')));
    // 254 announces a two-byte size, low byte first: 300 is 44 then 1, and 44 + 256 = 300.
    EXPECT_EQ(big[1], 254);
    EXPECT_EQ(big[2] | (big[3] << 8), 300);
}

TEST(StandardMessageCodec, RefusesMalformedBytes) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},                         // nothing
        {3, 1, 0},                  // truncated int32
        {7, 5, 'a'},                // string longer than the message
        {12, 255, 255, 255, 255, 127},  // list claiming billions of items
        {99},                       // unknown type
        {0, 0},                     // trailing byte
    };
    // The exception type counts: the huge list has to be refused as a CodecError, not end in a
    // failed allocation.
    for (const auto &bytes : cases) EXPECT_THROW(StandardMessageCodec::decode(bytes), CodecError);
}

TEST(StandardMethodCodec, CallsAndEnvelopes) {
    const MethodCall call{"getCertificate", sample()};
    const auto bytes = StandardMethodCodec::encodeMethodCall(call);
    const MethodCall back = StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size());
    EXPECT_EQ(back.method, "getCertificate");
    EXPECT_EQ(back.arguments, sample());

    const auto ok = StandardMethodCodec::encodeSuccessEnvelope(EncodableValue("x"));
    auto e = StandardMethodCodec::decodeEnvelope(ok.data(), ok.size());
    EXPECT_TRUE(e.success);
    EXPECT_EQ(e.value, EncodableValue("x"));

    const auto err = StandardMethodCodec::encodeErrorEnvelope("BAD_PASSWORD", "Invalid password", EncodableValue());
    e = StandardMethodCodec::decodeEnvelope(err.data(), err.size());
    EXPECT_FALSE(e.success);
    EXPECT_EQ(e.errorCode, "BAD_PASSWORD");
    EXPECT_EQ(e.errorMessage, "Invalid password");
    EXPECT_TRUE(e.value.isNull());
}
