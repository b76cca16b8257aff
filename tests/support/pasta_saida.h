#pragma once

// Where a test program keeps pictures and files for a look: test-output/<program>
// in its own build folder, so that programs, copies of the suite in other
// build folders and other checkouts never write over each other's files.
#include <QCoreApplication>
#include <QDir>
#include <QString>

inline QString pastaDeSaida() {
    const QString pasta = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output/") +
                                          QCoreApplication::applicationName());
    QDir().mkpath(pasta);
    return pasta;
}
