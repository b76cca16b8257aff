// Cost of one method call through a channel with certificate-sized values
// (a 6 KB PKCS#12 file in, five PEM texts out).
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "platform/engine/standard_codec.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The handler in BM_MethodCall ignores its arguments, so the 6,144 filler bytes only need the
// right size, not valid PKCS#12 content.
EncodableValue certificateArgs() {
    return EncodableValue(EncodableMap{
        {EncodableValue("certificate"), EncodableValue(EncodableBytes(6 * 1024, 0x5a))},
        {EncodableValue("password"), EncodableValue("senha")},
    });
}

EncodableValue certificateReply() {
    // One PEM text is 1,800 characters. The chain holds three of them, so the reply carries 5 x
    // 1,800 = 9,000 characters of PEM.
    const std::string pem(1800, 'A');
    return EncodableValue(EncodableMap{
        {EncodableValue("subject"), EncodableValue("EMPRESA EXEMPLO LTDA:12345678000190")},
        {EncodableValue("rootCertBase64"), EncodableValue(pem)},
        {EncodableValue("chainCertBase64"), EncodableValue(pem + pem + pem)},
        {EncodableValue("privateKeyCertBase64"), EncodableValue(pem)},
        {EncodableValue("expirationTime"), EncodableValue("1798761600")},
    });
}

void BM_CodecRoundTrip(benchmark::State &state) {
    const EncodableValue value = certificateReply();
    for (auto _ : state) {
        // Both directions are timed together: the bytes just encoded are decoded again in the same
        // iteration.
        auto bytes = StandardMessageCodec::encode(value);
        benchmark::DoNotOptimize(StandardMessageCodec::decode(bytes));
    }
}
BENCHMARK(BM_CodecRoundTrip);

void BM_MethodCall(benchmark::State &state) {
    const EncodableValue reply = certificateReply();
    MethodChannel channel(Engine::instance().messenger(), "bench");
    // The handler holds reply by reference, so it must not run after this function returns.
    // Building the reply and the arguments outside the loop keeps their cost out of the measured
    // call.
    channel.setMethodCallHandler([&reply](const MethodCall &, std::unique_ptr<MethodResult> result) {
        result->success(reply);
    });
    const EncodableValue args = certificateArgs();
    for (auto _ : state) {
        channel.invokeMethod("getCertificate", args, [](const MethodReply &r) { benchmark::DoNotOptimize(r); });
    }
    Engine::instance().shutdown();
}
BENCHMARK(BM_MethodCall);

}  // namespace

BENCHMARK_MAIN();
