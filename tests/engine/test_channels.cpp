/*
 * Exercises the method channels of the process-wide engine, from registering a handler under a
 * name to the reply that comes back to the caller. The local call() helper suits handlers that
 * answer before invokeMethod returns, while the one late answer goes through invokeMethodSync.
 * Both ends of a channel meet by name through the messenger, so separate MethodChannel objects can
 * serve and call the same handler. The engine is shared by the tests, so the fixture shuts it down
 * after each one.
 */
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ChannelTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::instance().shutdown(); }
    BinaryMessenger *messenger() { return Engine::instance().messenger(); }
};

// The reply lands in a local captured by reference, so the handler has to answer before
// invokeMethod returns; without a reply the check fails and a default MethodReply comes back.
MethodReply call(const MethodChannel &channel, const std::string &method, const EncodableValue &args = {}) {
    std::optional<MethodReply> got;
    channel.invokeMethod(method, args, [&got](const MethodReply &r) {
        EXPECT_FALSE(got.has_value()) << "two replies to one call";
        got = r;
    });
    EXPECT_TRUE(got.has_value());
    return got.value_or(MethodReply{});
}

}  // namespace

TEST_F(ChannelTest, CallThroughRegisteredPluginEndToEnd) {
    // A plug-in registered the way the libraries do it: through the C handle.
    ZantrelPluginRegistrarRef ref = ZantrelEngineGetPluginRegistrar("EchoPlugin");
    EXPECT_EQ(ref, ZantrelEngineGetPluginRegistrar("EchoPlugin"));
    auto *registrar = PluginRegistrar::fromRef(ref);
    EXPECT_EQ(registrar->pluginName(), "EchoPlugin");

    std::vector<const void *> seenArgs;
    // The channel object is a temporary, yet the handler stays registered under its name and
    // serves the client made below.
    MethodChannel(registrar->messenger(), "echo")
        .setMethodCallHandler([&seenArgs](const MethodCall &c, std::unique_ptr<MethodResult> result) {
            seenArgs.push_back(&c.arguments);
            if (c.method == "echo") {
                result->success(c.arguments);
            } else if (c.method == "fail") {
                result->error("CERTIFICATE_ERROR", "Couldn't embed the certificate",
                              EncodableValue(EncodableList{EncodableValue(int32_t(3))}));
            } else {
                result->notImplemented();
            }
        });

    const MethodChannel client(Engine::instance().messenger(), "echo");
    const EncodableValue args(EncodableMap{
        {EncodableValue("certificate"), EncodableValue(EncodableBytes{0x30, 0x82, 0x00, 0xff})},
        {EncodableValue("lista"), EncodableValue(EncodableList{EncodableValue(1.5), EncodableValue("ç")})},
        {EncodableValue("password"), EncodableValue("")},
    });

    MethodReply r = call(client, "echo", args);
    ASSERT_TRUE(r.isSuccess());
    EXPECT_EQ(r.value, args);
    EXPECT_EQ(r.value["certificate"].toByteArray(), QByteArray("\x30\x82\x00\xff", 4));
    // Values cross as copies, never the caller's object.
    ASSERT_EQ(seenArgs.size(), 1u);
    EXPECT_NE(seenArgs[0], &args);

    r = call(client, "fail");
    ASSERT_TRUE(r.isError());
    EXPECT_EQ(r.errorCode, "CERTIFICATE_ERROR");
    EXPECT_EQ(r.errorMessage, "Couldn't embed the certificate");
    EXPECT_EQ(r.value, EncodableValue(EncodableList{EncodableValue(int32_t(3))}));

    // Method names are case-sensitive here: "Echo" reaches the handler and falls to its last
    // branch. A channel without a handler gives the caller the same answer.
    EXPECT_TRUE(call(client, "Echo").isNotImplemented());
    EXPECT_TRUE(call(MethodChannel(messenger(), "nobody listens"), "echo").isNotImplemented());
}

TEST_F(ChannelTest, ExactlyOneReplyPerCall) {
    std::unique_ptr<MethodResult> kept;
    MethodChannel channel(messenger(), "once");
    channel.setMethodCallHandler([&kept](const MethodCall &c, std::unique_ptr<MethodResult> result) {
        if (c.method == "twice") {
            result->success(EncodableValue(int32_t(1)));
            // The first reply wins; the two after it are swallowed, so the caller counts one
            // success.
            result->error("LATE", "ignored");
            result->notImplemented();
            EXPECT_TRUE(result->replied());
        } else if (c.method == "later") {
            kept = std::move(result);
        }
        // "drop" lets the result go without a reply.
    });

    int replies = 0;
    channel.invokeMethod("twice", {}, [&replies](const MethodReply &r) {
        ++replies;
        EXPECT_TRUE(r.isSuccess());
    });
    EXPECT_EQ(replies, 1);

    // The handler destroys the unanswered result as it returns, which turns into a NO_REPLY error
    // for the caller.
    MethodReply dropped = call(channel, "drop");
    EXPECT_EQ(dropped.errorCode, "NO_REPLY");

    // A handler may answer after returning; the sync call waits for it.
    QTimer::singleShot(0, [&kept] { kept->success(EncodableValue("depois")); });
    // The queued timer runs only once events are processed inside this call, by when the handler
    // has moved the result into kept.
    MethodReply later = channel.invokeMethodSync("later");
    ASSERT_TRUE(later.isSuccess());
    EXPECT_EQ(later.value.toQString(), QStringLiteral("depois"));
}

TEST_F(ChannelTest, HandlerCanBeRemovedAndThrowingHandlerStillAnswers) {
    MethodChannel channel(messenger(), "x");
    channel.setMethodCallHandler([](const MethodCall &, std::unique_ptr<MethodResult>) {
        throw std::runtime_error("boom");
    });
    // Unwinding destroys the result unanswered, so a throw reads to the caller like a dropped
    // result.
    EXPECT_EQ(call(channel, "a").errorCode, "NO_REPLY");
    channel.setMethodCallHandler({});
    EXPECT_TRUE(call(channel, "a").isNotImplemented());
}

TEST_F(ChannelTest, CertstorePluginAnswersOnOstrel) {
    CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
    const MethodChannel channel(messenger(), "Ostrel");
    // Checked apart because notImplemented is also what a channel without a handler answers.
    EXPECT_TRUE(messenger()->hasHandler("Ostrel"));
    EXPECT_TRUE(call(channel, "getcertificate").isNotImplemented());
}
