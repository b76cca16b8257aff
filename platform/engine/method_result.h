#pragma once

#include "platform/engine/encodable_value.h"

#include <atomic>
#include <functional>
#include <string>

namespace engine {

// The reply to one method call. Exactly one of success, error or
// notImplemented answers it; any later reply is ignored (and warned about).
class ZANTREL_EXPORT MethodResult {
public:
    MethodResult() = default;
    MethodResult(const MethodResult &) = delete;
    MethodResult &operator=(const MethodResult &) = delete;
    virtual ~MethodResult() = default;

    void success(const EncodableValue &result = EncodableValue());
    void error(const std::string &code, const std::string &message = {},
               const EncodableValue &details = EncodableValue());
    void notImplemented();

    bool replied() const { return replied_.load(); }

protected:
    virtual void onSuccess(const EncodableValue &result) = 0;
    virtual void onError(const std::string &code, const std::string &message, const EncodableValue &details) = 0;
    virtual void onNotImplemented() = 0;

private:
    bool claim(const char *what);
    std::atomic_bool replied_{false};
};

// A reply as the caller receives it.
struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    EncodableValue value;  // the result on success, the details on error
    std::string errorCode;
    std::string errorMessage;

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }
};

// MethodResult that hands the reply to one callback.
class ZANTREL_EXPORT MethodResultCallback : public MethodResult {
public:
    using Callback = std::function<void(const MethodReply &)>;
    explicit MethodResultCallback(Callback callback) : callback_(std::move(callback)) {}

protected:
    void onSuccess(const EncodableValue &result) override;
    void onError(const std::string &code, const std::string &message, const EncodableValue &details) override;
    void onNotImplemented() override;

private:
    Callback callback_;
};

}  // namespace engine
