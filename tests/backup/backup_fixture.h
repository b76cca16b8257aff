#pragma once

#include "app/shared/database/sqflite_helper.h"
#include "tests/support/pasta_saida.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace backup_test {

// Settings the backup must leave behind: a fiscal row (certificate, password,
// CSC) and a printer row.
inline void gravarConfiguracoes(SqlExecutor &db) {
    db.execute(QStringLiteral(
        "INSERT INTO config_nfe (id_config_nfe, senha, certificado_digital_arquivo, id_csc, csc, motivo_cancelamento_nfce, "
        "tipo_emissao_nfce, justificativa_contingencia_nfce, serie_nfce, ultimo_numero_nfce, serie_nfe, ultimo_numero_nfe) "
        "VALUES ('nfe1', 'segredo', x'3082', 1, 'CSC-SECRETO', 'motivo', 1, 'justificativa', 1, 10, 1, 5)"));
    db.execute(QStringLiteral("INSERT INTO impressora_config (id_impressora_config, tipo_comunicacao_impressora, "
                              "tamanho_bobina_impressora) VALUES ('imp1', 0, 80)"));
}

inline qlonglong contar(SqlExecutor &db, const QString &table) {
    return db.query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).value(0).value("n").toLongLong();
}

inline void foto(QWidget *w, const QString &nome) {
    w->grab().save(pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// The OK button of the dialog on top, once it is there.
inline QPushButton *botaoDoDialogo(const char *classe) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(classe))
            if (auto *b = w->findChild<QPushButton *>()) return b;
    return nullptr;
}

// The texts a dialog shows, joined (icons carry none).
inline QString textoDoDialogo(QWidget *dialogo) {
    QStringList textos;
    for (auto *l : dialogo->findChildren<QLabel *>())
        if (!l->text().isEmpty()) textos << l->text();
    return textos.join(QLatin1Char(' '));
}

}  // namespace backup_test
