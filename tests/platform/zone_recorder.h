/*
 * Swaps in a handler that lists std::exception texts, and restores the previous handler when
 * destroyed.
 */
#pragma once

// Collects what reaches the error zone while it lives.
#include "platform/async/error_zone.h"

#include <QStringList>

#include <exception>

struct ZoneRecorder {
    QStringList errors;
    ErrorZone::Handler previous;
    ZoneRecorder() {
        previous = ErrorZone::setHandler([this](std::exception_ptr e, const std::optional<QString> &) {
            try {
                // An exception_ptr cannot be read directly, so it is rethrown to reach what().
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                errors << QString::fromUtf8(x.what());
            }
        });
    }
    ~ZoneRecorder() { ErrorZone::setHandler(previous); }
};
