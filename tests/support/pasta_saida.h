#pragma once

// Where a test program keeps pictures and files for a look, and files it reads
// back: test-output/<program> in its own build folder, so that programs,
// copies of the suite in other build folders and other checkouts never write
// over each other's files. A second copy of the same program running at the
// same time takes test-output/<program>.<pid>.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

inline QString pastaDeSaida() {
    static const QString pasta = [] {
        const QString base = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output/") +
                                             QCoreApplication::applicationName());
        QDir().mkpath(QFileInfo(base).path());
        // Held for the whole run; a copy that died leaves a lock the next one takes over.
        static QLockFile trava(base + QStringLiteral(".lock"));
        trava.setStaleLockTime(0);
        const QString p = trava.tryLock(0) ? base : base + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(p);
        return p;
    }();
    return pasta;
}
