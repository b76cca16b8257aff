#pragma once

#include "tests/support/pasta_saida.h"

#include <QDir>
#include <QString>

// Where the settings screens' screenshots go for a look (never the repository).
inline QString shot(const QString &nome) {
    return pastaDeSaida() + QStringLiteral("/") + nome;
}
