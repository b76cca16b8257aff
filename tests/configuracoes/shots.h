#pragma once

#include <QDir>
#include <QString>

// Where the settings screens' screenshots go for a look (never the repository).
inline QString shot(const QString &nome) {
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    return QStringLiteral("/tmp/shots/") + nome;
}
