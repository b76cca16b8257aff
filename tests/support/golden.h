#pragma once

// A file kept with the tests that an output must equal byte for byte; with
// ZANTREL_ATUALIZAR_GOLDEN=1 in the environment the output is written there
// instead (and looked at before it is committed).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

inline void compararComGolden(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    if (qEnvironmentVariableIsSet("ZANTREL_ATUALIZAR_GOLDEN")) {
        QDir().mkpath(QFileInfo(caminho).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write(bytes);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray esperado = f.readAll();
    EXPECT_EQ(QString::fromUtf8(esperado).toStdString(), QString::fromUtf8(bytes).toStdString()) << caminho.toStdString();
    EXPECT_EQ(esperado, bytes) << caminho.toStdString();
}
