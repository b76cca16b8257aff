#pragma once

// Screens of a benchmark are drawn offscreen; that platform notes each window
// hint it cannot follow, which only clutters the table. Call before the
// QApplication is made.
#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <cstdio>

inline void telasOffscreen() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &, const QString &m) {
        if (tipo != QtWarningMsg || !m.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
}
