#pragma once

#include "platform/engine/encodable_value.h"

#include <string>

namespace engine {

// One call on a method channel: the method name and its arguments.
struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

}  // namespace engine
