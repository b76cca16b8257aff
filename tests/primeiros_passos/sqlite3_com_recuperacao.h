#pragma once

// The installed sqlite3, as the repair runs it, behind a stand-in that can run
// a step of its own first (a tool failing or hanging at one of its runs).
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace sqlite3_teste {

inline QString instalado() { return QStandardPaths::findExecutable(QStringLiteral("sqlite3")); }

// An executable `pasta`/sqlite3 that runs `antes` (shell), then the installed
// tool with the same arguments. Empty when no sqlite3 is installed.
inline QString comAntes(const QString &pasta, const QString &antes) {
    const QString real = instalado();
    if (real.isEmpty()) return {};
    QDir().mkpath(pasta);
    const QString path = pasta + QStringLiteral("/sqlite3");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write((QStringLiteral("#!/bin/sh\n") + antes + QStringLiteral("\nexec '%1' \"$@\"\n").arg(real)).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace sqlite3_teste
