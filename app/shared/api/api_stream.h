#pragma once

#include "app/shared/api/api.h"

#include <cstddef>
#include <functional>

// GET whose reply body goes to `parte` piece by piece as it arrives, never
// held whole (of a refusal the first bytes are kept for its text). 204
// throws NoContentException, any other status but 200 what Api::get throws;
// an exception of `parte` ends the transfer and reaches the caller.
void apiGetStream(const Api &api, const QString &path, const std::function<void(const char *data, size_t size)> &parte,
                  int timeout = Api::kDefaultTimeout);
