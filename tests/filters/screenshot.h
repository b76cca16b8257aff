#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// Renders a widget to <test binary folder>/screenshots/<name>.png for a look.
inline QString saveScreenshot(QWidget *w, const QString &name) {
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("screenshots"));
    const QString path = dir.filePath(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
    w->grab().save(path);
    return path;
}
