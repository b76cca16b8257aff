#pragma once

#include "platform/engine/binary_messenger.h"
#include "platform/engine/method_call.h"
#include "platform/engine/method_result.h"

#include <functional>
#include <memory>
#include <string>

class QEventLoop;

namespace engine {

// A named channel of method calls over a messenger, with the standard method
// codec: arguments and results cross it as copies (encoded on send, decoded on
// receive).
//
// Handler side:
//   MethodChannel channel(registrar->messenger(), "Ostrel");
//   channel.setMethodCallHandler([](const MethodCall &call, std::unique_ptr<MethodResult> result) {
//       if (call.method == "x") result->success(EncodableValue(1)); else result->notImplemented();
//   });
// Caller side:
//   channel.invokeMethod("x", args, [](const MethodReply &reply) { ... });
//
// The channel object can go away once its handler is installed; the handler
// stays with the messenger.
class ZANTREL_EXPORT MethodChannel {
public:
    using Handler = std::function<void(const MethodCall &call, std::unique_ptr<MethodResult> result)>;

    MethodChannel(BinaryMessenger *messenger, std::string name);

    const std::string &name() const { return name_; }

    // Installs (or, with an empty handler, removes) the handler of this channel.
    // A handler that drops its result without replying makes the caller see the
    // error "NO_REPLY".
    void setMethodCallHandler(Handler handler) const;

    // Calls a method; the reply comes to `result` (possibly before this returns).
    void invokeMethod(const std::string &method, const EncodableValue &arguments,
                      std::unique_ptr<MethodResult> result) const;
    void invokeMethod(const std::string &method, const EncodableValue &arguments = EncodableValue(),
                      MethodResultCallback::Callback onReply = {}) const;

    // Calls a method and waits for its reply. Plug-ins that answer at once need
    // no event loop (so a worker may call this); a later answer is waited for in
    // a local event loop of the calling thread.
    MethodReply invokeMethodSync(const std::string &method, const EncodableValue &arguments = EncodableValue()) const;

    // Runs that local loop: the application's registry of nested loops
    // installs itself here, so that what is discarded while the reply is
    // awaited waits for the caller (none: the loop runs plainly).
    using SyncLoopRunner = std::function<void(QEventLoop &)>;
    static void setSyncLoopRunner(SyncLoopRunner runner);

private:
    BinaryMessenger *messenger_;
    std::string name_;
};

}  // namespace engine
