#pragma once

// What the program wrote to its logs, as a test reads it back.
#include "app/shared/utils/logger.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace logs_do_dia {

// Every log file of the logs folder, joined.
inline QString tudo() {
    QString out;
    for (const auto &f : QDir(Logger::loadLogsPath()).entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) out += QString::fromUtf8(file.readAll());
    }
    return out;
}

// How many entries hold `texto`.
inline int entradasCom(const QString &texto) {
    int n = 0;
    for (const QString &entrada : tudo().split(QStringLiteral("Horário de registro:"))) n += entrada.contains(texto);
    return n;
}

}  // namespace logs_do_dia
