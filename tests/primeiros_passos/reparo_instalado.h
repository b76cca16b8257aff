#pragma once

// A shop's file at the installation's path, damaged and repaired there, for
// the tests that then start the program on it in its own window.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace reparo_instalado {

inline bool esperar(const std::function<bool()> &feito, int ms = 20000) { return QTest::qWaitFor(feito, espera(ms)); }

// A folder of its own for the installation, the process working in it (the
// repair writes its scratch files under temp/).
struct PastaInstalada {
    ScopedBaseDir base;
    PastaInstalada() {
        QDir::setCurrent(base.path());
        QDir().mkpath(QStringLiteral("temp"));
    }
};

// The program started on the installation's file in its own window;
// `iniciado` once it is past its first screen.
struct ProgramaNaJanela {
    AppWidget widget{[] { return std::make_shared<AppModule>(); }};
    bool iniciado = false;
    ProgramaNaJanela() {
        widget.resize(1280, 800);
        widget.show();
        iniciado = esperar([&] { return widget.navigator().currentPath() != QLatin1String("/"); }, 60000);
    }
};

// The counter opened on today's till: its page, or none where it did not open or found the till closed.
inline Guardado<PdvPage> balcaoComCaixa(AppWidget &widget) {
    if (!widget.navigator().push(QStringLiteral("/pdv/"))) return {};
    Guardado<PdvPage> page = qobject_cast<PdvPage *>(widget.navigator().currentPage());
    if (!page || !esperar([&] { return page && page->controller().temCaixaAberto.value(); })) return {};
    return page;
}

// The month's shop with today's sales, at the installation's path: its bytes.
inline QByteArray lojaInstalada() {
    const QString banco = SQFLiteHelper::getPath();
    QDir().mkpath(QFileInfo(banco).absolutePath());
    loja_do_mes::criar(banco, 200);
    loja_do_mes::comPesadoEMesas(banco);
    return paginas_do_arquivo::conteudo(banco);
}

// `arquivo` with every leaf of `tabelas` lost (only those that hold `com`,
// where given), repaired at the installation's path: what the repair said.
inline ErroInicializacaoAppRepositoryLocal::Reparo semAsFolhasDe(const QByteArray &arquivo, const QStringList &tabelas,
                                                                 const QString &com = {}) {
    const QString banco = SQFLiteHelper::getPath();
    QList<qint64> folhas;
    for (const QString &t : tabelas) {
        QList<qint64> daTabela = paginas_do_arquivo::paginasOnde(arquivo, QStringLiteral("d.name = ? AND d.pagetype = 'leaf'"), {t});
        if (!com.isEmpty()) daTabela.removeIf([&](qint64 p) { return !arquivo.mid((p - 1) * 4096, 4096).contains(com.toUtf8()); });
        EXPECT_FALSE(daTabela.isEmpty()) << t.toStdString();
        folhas << daTabela;
    }
    paginas_do_arquivo::gravar(banco, paginas_do_arquivo::comPaginasZeradas(arquivo, folhas));
    return ErroInicializacaoAppRepositoryLocal(
               ErroInicializacaoAppRepositoryLocal::Opcoes{banco, sqlite3_teste::instalado(), 60000, [] {}, {}})
        .restaurarBancoDeDadosCorrompido();
}

}  // namespace reparo_instalado
