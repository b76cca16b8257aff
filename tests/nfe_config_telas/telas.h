#pragma once

// Screenshots of the fiscal settings screens under the build folder.
#include "tests/reports/pdf_tools.h"

#include <QWidget>

inline QString salvarTela(QWidget *w, const QString &nome) {
    const QString path = testOutputDir() + QLatin1Char('/') + nome + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}
