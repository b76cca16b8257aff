#pragma once

#include "platform/async/error_zone.h"
#include "platform/async/fora_da_ui.h"

#include <QApplication>

// The application object of every process that shows our widgets: an exception
// escaping any Qt event handler (slots, timers, paint, key events) lands in the
// error zone instead of ending the process; while it delivers one, a blocking
// network call on its thread is refused (async::exigirForaDaTela).
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override {
        const async::EntregaDeEvento entrega;
        return ErrorZone::guardNotify([&] { return QApplication::notify(receiver, event); });
    }
};
