#pragma once

#include "tests/cliente/cadastros_fixture.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace telas {

using testing_ui::waitFor;
using testing_ui::whenModal;

// The screen as a PNG under the build folder (bin/screenshots), to look at.
inline void screenshot(Guardado<QWidget> w, const QString &nome) {
    QCoreApplication::processEvents();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

}  // namespace telas
