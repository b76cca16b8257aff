#pragma once

#include <QDir>
#include <QLabel>
#include <QString>
#include <QWidget>

// Screenshots land in the build folder, under screenshots/.
inline QString shotPath(const char *name) {
    QDir().mkpath(QStringLiteral("screenshots"));
    return QDir::current().absoluteFilePath(QStringLiteral("screenshots/") + QString::fromLatin1(name) +
                                            QStringLiteral(".png"));
}

// Every label text in a widget, joined: what a dialog says.
inline QString textosDe(const QWidget *w) {
    QString all;
    for (const QLabel *l : w->findChildren<QLabel *>()) all += l->text() + QLatin1Char('\n');
    return all;
}
