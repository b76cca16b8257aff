#pragma once

// The installed sqlite3 as the repair needs it: with .recover able to read the
// file's pages. Debian's build lacks the page table (sqlite_dbpage) behind
// .recover; the tool written here loads the tests' own reader of pages into it
// then, and runs it unchanged otherwise.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace sqlite3_teste {

inline QString instalado() { return QStandardPaths::findExecutable(QStringLiteral("sqlite3")); }

inline bool lePaginas(const QString &ferramenta) {
    QProcess p;
    p.start(ferramenta, {QStringLiteral(":memory:"), QStringLiteral("SELECT 1 FROM sqlite_dbpage LIMIT 0")});
    p.closeWriteChannel();
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           p.readAllStandardError().isEmpty();
}

// An executable `pasta`/sqlite3 that runs the installed tool with .recover
// working; `antes` is shell run first (a stand-in failing a step). Empty when
// no sqlite3 is installed.
inline QString comRecuperacao(const QString &pasta, const QString &antes = {}) {
    const QString real = instalado();
    if (real.isEmpty()) return {};
    QDir().mkpath(pasta);
    const QString path = pasta + QStringLiteral("/sqlite3");
    QString script = QStringLiteral("#!/bin/sh\n") + antes + QStringLiteral("\n");
    if (lePaginas(real))
        script += QStringLiteral("exec '%1' \"$@\"\n").arg(real);
    else
        script += QStringLiteral("exec '%1' -cmd \".load '%2' sqlite3_leitorpaginas_init\" \"$@\"\n")
                      .arg(real, QStringLiteral(ZANTREL_LEITOR_PAGINAS_SQLITE));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(script.toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace sqlite3_teste
