#include "platform/engine/method_channel.h"

#include "platform/engine/standard_codec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QtGlobal>

namespace engine {
namespace {

MethodChannel::SyncLoopRunner &syncLoopRunner() {
    static MethodChannel::SyncLoopRunner runner;
    return runner;
}

// The handler's side of one call: encodes the reply into its envelope.
class EnvelopeResult : public MethodResult {
public:
    explicit EnvelopeResult(BinaryReply reply) : reply_(std::move(reply)) {}
    ~EnvelopeResult() override {
        // Never leave a caller waiting for ever.
        if (!replied()) error("NO_REPLY", "O plug-in não respondeu à chamada.");
    }

protected:
    void onSuccess(const EncodableValue &result) override {
        send(StandardMethodCodec::encodeSuccessEnvelope(result));
    }
    void onError(const std::string &code, const std::string &message, const EncodableValue &details) override {
        send(StandardMethodCodec::encodeErrorEnvelope(code, message, details));
    }
    void onNotImplemented() override { reply_(nullptr, 0); }

private:
    void send(const std::vector<uint8_t> &bytes) { reply_(bytes.data(), bytes.size()); }
    BinaryReply reply_;
};

}  // namespace

MethodChannel::MethodChannel(BinaryMessenger *messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {
    Q_ASSERT(messenger_);
}

void MethodChannel::setMethodCallHandler(Handler handler) const {
    if (!handler) {
        messenger_->setMessageHandler(name_, {});
        return;
    }
    const std::string channel = name_;
    messenger_->setMessageHandler(
        name_, [handler = std::move(handler), channel](const uint8_t *data, size_t size, BinaryReply reply) {
            auto result = std::make_unique<EnvelopeResult>(std::move(reply));
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(data, size);
            } catch (const CodecError &e) {
                result->error("BAD_CALL", e.what());
                return;
            }
            try {
                handler(call, std::move(result));
            } catch (const std::exception &e) {
                // The result was moved into the handler and answers NO_REPLY when dropped.
                qWarning("engine: handler of channel %s threw: %s", channel.c_str(), e.what());
            }
        });
}

void MethodChannel::invokeMethod(const std::string &method, const EncodableValue &arguments,
                                 std::unique_ptr<MethodResult> result) const {
    std::shared_ptr<MethodResult> shared(std::move(result));
    messenger_->send(name_, StandardMethodCodec::encodeMethodCall(MethodCall{method, arguments}),
                     [shared](const uint8_t *data, size_t size) {
                         if (!shared) return;
                         if (size == 0) {
                             shared->notImplemented();
                             return;
                         }
                         try {
                             auto envelope = StandardMethodCodec::decodeEnvelope(data, size);
                             if (envelope.success)
                                 shared->success(envelope.value);
                             else
                                 shared->error(envelope.errorCode, envelope.errorMessage, envelope.value);
                         } catch (const CodecError &e) {
                             shared->error("BAD_REPLY", e.what());
                         }
                     });
}

void MethodChannel::invokeMethod(const std::string &method, const EncodableValue &arguments,
                                 MethodResultCallback::Callback onReply) const {
    invokeMethod(method, arguments, std::make_unique<MethodResultCallback>(std::move(onReply)));
}

MethodReply MethodChannel::invokeMethodSync(const std::string &method, const EncodableValue &arguments) const {
    auto state = std::make_shared<std::pair<bool, MethodReply>>(false, MethodReply{});
    auto loop = std::make_shared<QEventLoop>();
    invokeMethod(method, arguments, [state, loop](const MethodReply &reply) {
        // A reply from a worker thread is handed to the waiting (UI) thread.
        QMetaObject::invokeMethod(loop.get(), [state, loop, reply] {
            state->first = true;
            state->second = reply;
            loop->quit();
        });
    });
    if (!state->first) {
        if (const auto &runner = syncLoopRunner()) runner(*loop);
        else loop->exec();
    }
    return state->second;
}

void MethodChannel::setSyncLoopRunner(SyncLoopRunner runner) { syncLoopRunner() = std::move(runner); }

}  // namespace engine
