#include "platform/engine/method_result.h"

#include <QtGlobal>

namespace engine {

bool MethodResult::claim(const char *what) {
    if (replied_.exchange(true)) {
        qWarning("engine: second reply (%s) to one method call ignored", what);
        return false;
    }
    return true;
}

void MethodResult::success(const EncodableValue &result) {
    if (claim("success")) onSuccess(result);
}

void MethodResult::error(const std::string &code, const std::string &message, const EncodableValue &details) {
    if (claim("error")) onError(code, message, details);
}

void MethodResult::notImplemented() {
    if (claim("notImplemented")) onNotImplemented();
}

void MethodResultCallback::onSuccess(const EncodableValue &result) {
    if (callback_) callback_(MethodReply{MethodReply::Kind::Success, result, {}, {}});
}

void MethodResultCallback::onError(const std::string &code, const std::string &message,
                                   const EncodableValue &details) {
    if (callback_) callback_(MethodReply{MethodReply::Kind::Error, details, code, message});
}

void MethodResultCallback::onNotImplemented() {
    if (callback_) callback_(MethodReply{MethodReply::Kind::NotImplemented, {}, {}, {}});
}

}  // namespace engine
