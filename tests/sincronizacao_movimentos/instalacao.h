#pragma once

// One installation of the program over its own folder and database, started
// through the program's root, with the sync screen at hand.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/plugins/plugin_manager.h"
#include "platform/modular/modular.h"
#include "platform/os/paths.h"
#include "tests/catalogo_online/roteiro_dialogos.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

class Instalacao {
public:
    // A new folder, seeded with the shop and whatever `semear` adds.
    explicit Instalacao(const std::function<void(Database &)> &semear) {
        os::Paths::setBaseDirForTesting(dir_.path());
        // Created as the program creates it, with this machine's serial: a
        // database from another machine gets a new device identity at start.
        SQFLiteHelper::setHardwareSerialProvider([] { return PluginManager::getInstance().deviceInfo.serial(); });
        auto db = SQFLiteHelper::getDb();
        EXPECT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Mercado Teste")));
        db->execute(QStringLiteral("UPDATE dados_empresa SET email = 'mercado@teste.com.br'"));
        semear(*db);
        abrir();
    }
    ~Instalacao() { fechar(); }
    Instalacao(const Instalacao &) = delete;
    Instalacao &operator=(const Instalacao &) = delete;

    // Closes the program, its folder kept.
    void fechar() {
        widget.reset();
        SQFLiteHelper::closeDb();
    }
    // Starts the program again over this folder.
    void abrir() {
        os::Paths::setBaseDirForTesting(dir_.path());
        widget = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget->resize(1280, 800);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget->navigator().currentPath() != QLatin1String("/"); }, 60000));
    }

    // The sync screen, its state shown.
    BaseCentralizadaPage *telaSincronizacao() {
        EXPECT_TRUE(widget->navigator().push(QStringLiteral("/configuracoes/base_centralizada/")));
        Guardado<BaseCentralizadaPage> page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            page = qobject_cast<BaseCentralizadaPage *>(widget->navigator().currentPage());
            return page && page->carregada() && page->switchSincronizacao()->isVisible();
        }, 20000));
        return page;
    }
    // Clicks the sync screen's switch, answering the dialogs it opens in
    // order; answers their texts.
    QString alternar(const QStringList &respostas) {
        BaseCentralizadaPage *page = telaSincronizacao();
        if (!page) return QStringLiteral("sem tela");
        EXPECT_FALSE(page->switchSincronizacao()->isChecked());
        Roteiro r(respostas);
        QTest::mouseClick(page->switchSincronizacao(), Qt::LeftButton);
        return responder(r);
    }
    // Waits until the script has answered its last dialog (a dialog left to
    // nobody would hold the test for good); answers the texts met.
    QString responder(Roteiro &r) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.feito() || !erros.erros().isEmpty(); }, 180000))
            << r.passos.join(", ").toStdString() << "\n" << r.texto().toStdString();
        return r.texto();
    }
    // Switches sync on through the screen, answering its dialogs in order.
    QString ligar(const QStringList &respostas) {
        const QString textos = alternar(respostas);
        EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join('\n').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto e = BaseCentralizadaRepositoryLocal().getFirst();
            return e && e->ativada && e->cargaInicial && !e->sincronizando;
        }, 60000)) << textos.toStdString();
        return textos;
    }

    std::unique_ptr<AppWidget> widget;
    FechaDialogosDeErro erros;

private:
    QTemporaryDir dir_;
};

inline std::shared_ptr<ISincronizacaoService> sinc() { return modular::Modular::get<ISincronizacaoService>(); }

// Terminals of one machine share its serial: the one-time look-up of the
// device by it (which would find another terminal's) is taken as done, so
// that no start of one terminal runs it into the next one's folder.
inline void semMigracaoDeSerial() {
    ASSERT_EQ(SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE app_config SET migracao_serial_realizada = 1")), 1);
}

// One pass of the queue and the change log, here and now (a pass goes on
// only while the sync runs; its timer's next pass is 20 s away).
inline void passar() {
    auto engine = std::dynamic_pointer_cast<SincronizacaoService>(sinc());
    ASSERT_TRUE(engine);
    engine->start_sync();
    engine->sincronizarAgora();
    engine->stop_sync();
    const auto b = BaseCentralizadaRepositoryLocal().getFirst();
    EXPECT_FALSE(b && b->mensagemErro) << (b && b->mensagemErro ? b->mensagemErro->toStdString() : std::string());
}

// A terminal joining the company: its first download; its sync then stopped.
inline std::unique_ptr<Instalacao> novoTerminal() {
    auto t = std::make_unique<Instalacao>([](Database &) {});
    semMigracaoDeSerial();
    t->ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    sinc()->stop_sync();
    return t;
}
