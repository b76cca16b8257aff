#pragma once

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"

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

// The page of that type once the navigator shows it.
template <class P>
P *pagina(root_app::Root &root) {
    P *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root.nav().currentPage())) != nullptr; }, 5000));
    return p;
}

// The program started over a file of a newer version than it opens: it stops
// on the start-up error page.
inline ErroInicializacaoAppPage *paginaDeErroDeVersao(root_app::Root &root) {
    SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA user_version = %1").arg(SQFLiteHelper::kDatabaseVersion + 1));
    SQFLiteHelper::closeDb();
    root.widget->resize(1000, 760);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    return pagina<ErroInicializacaoAppPage>(root);
}

}  // namespace backup_test
