#pragma once

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

// The tax authority (or the relay) did not answer in time.
class TessalyConnectionException : public AppException {
public:
    using AppException::AppException;
};

// The HTTPS client could not complete a post: address, connection, name
// resolution, TLS. Callers tell socket failures (the network is down) apart.
class TessalyHttpException : public AppException {
public:
    TessalyHttpException(QString message, int curlCode, bool socketError)
        : AppException(std::move(message)), curlCode_(curlCode), socketError_(socketError) {}
    int curlCode() const { return curlCode_; }
    bool isSocketError() const { return socketError_; }

private:
    int curlCode_;
    bool socketError_;
};

}  // namespace tessaly
