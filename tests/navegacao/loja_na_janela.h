#pragma once

// The program's own root in the program's window, over a database file seeded
// as a shop leaves it (tests/navegacao/cadastros_loja.h), with Ana logged in:
// the pages are then reached as a user reaches them.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "runner/runner_window.h"
#include "tests/navegacao/cadastros_loja.h"
#include "tests/navegacao/roteiro.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

inline const QString kDispositivo = QStringLiteral("dispositivo-teste");

class LojaNaJanela : public ::testing::Test {
protected:
    void SetUp() override {
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        db_ = SQFLiteHelper::getDb();
        if (!comLoja()) {
            abrirJanela();
            // A first start: the presentation, where the shop is set up.
            ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String(kApresentacao); }, 60000))
                << nav().currentPath().toStdString();
            return;
        }
        semear();
        abrirJanela();
        if (HasFatalFailure()) return;
        // The shop has a user: Ana logs in with her password.
        ASSERT_TRUE(QTest::qWaitFor([&] { return visivel(pagina(), QStringLiteral("senha")) != nullptr; }, 60000))
            << nav().currentPath().toStdString();
        QWidget *senha = visivel(pagina(), QStringLiteral("senha"));
        if (auto *campo = senha->findChild<QLineEdit *>()) senha = campo;
        pela_janela::clicar(senha);
        pela_janela::digitar(janela(), QStringLiteral("1234\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, 60000))
            << nav().currentPath().toStdString();
    }
    void TearDown() override {
        fechaErros_.reset();
        janela_.reset();
        db_.reset();
        ambiente_.reset();
    }

    static constexpr const char *kApresentacao = "/apresentacao_aplicativo/";
    // A shop with its company, users and rows; else an installation started for the first time.
    virtual bool comLoja() const { return true; }
    // The program in its own window, as the runner hosts it.
    void abrirJanela() {
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
        janela_ = std::make_unique<runner::RunnerWindow>();
        widget_ = new AppWidget([] { return std::make_shared<AppModule>(); });
        janela_->setCentralWidget(widget_);
        janela_->resize(1280, 800);
        janela_->show();
        janela_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
    }

    // One row of each list the walk opens, written as the program writes them.
    void semear() {
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 1"), {kDispositivo});
        ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Mercado Teste")));
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}, {"cesta", "Cesta básica", "7891000200209", 50}}));
        inserirMesasLoja({1, 2});
        // The fiscal settings exist (NFC-e off), so that the hub shows its fiscal entries.
        db_->execute(QStringLiteral(
            "INSERT INTO config_nfe (id_config_nfe, senha, certificado_digital_arquivo, id_csc, csc, motivo_cancelamento_nfce, "
            "tipo_emissao_nfce, justificativa_contingencia_nfce, serie_nfce, ultimo_numero_nfce, nfc_habilitada, serie_nfe, "
            "ultimo_numero_nfe) VALUES ('nfe', '', X'00', 1, 'CSC', 'Cancelada', 1, '', 1, 0, 0, 1, 0)"));
        const QString agora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        const QString criado = QStringLiteral("2026-01-01T08:00:00.000");
        auto linha = [&](const char *sql, QVariantList valores = {}) { db_->execute(QString::fromUtf8(sql), valores); };
        inserirCadastrosLoja(*db_);
        linha("INSERT INTO nota_fiscal_inutilizacao (id_nota_fiscal_inutilizacao, data_hora_criado, numeracao_inicial, "
              "numeracao_final, modelo, serie, justificativa, data_inutilizacao, id_dispositivo) "
              "VALUES ('inut', ?, 5, 7, 65, 1, 'Numeração pulada por falha do sistema', ?, ?)",
              {criado, criado, kDispositivo});
        // A manual entry of this month and a finished count.
        linha("INSERT INTO entrada (id_entrada, data_hora_criado, id_fornecedor, tipo_entrada, data_hora) VALUES ('ent', ?, 'forn', 1, ?)",
              {agora, agora});
        linha("INSERT INTO entrada_item (id_entrada_item, data_hora_criado, quantidade, preco_custo, preco_custo_total, id_produto, "
              "id_entrada) VALUES ('ent-1', ?, 2, 5, 10, 'refri', 'ent')",
              {agora});
        linha("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) VALUES ('bal', ?, 1, '[]')", {agora});
        linha("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, estoque_anterior, id_produto, "
              "id_balanco_estoque) VALUES ('bal-1', ?, 8, 10, 'refri', 'bal')",
              {agora});
        // The till of this device open since a while, with a finished sale and a withdrawal of today.
        inserirCaixaComVenda(*db_, kDispositivo, 1, 12.5);
        linha("INSERT INTO sangria (id_sangria, data_hora_criado, valor, id_dispositivo) VALUES ('san', ?, -30, ?)", {agora, kDispositivo});
        inserirPontoImpressaoLoja();
        semearMais();
    }
    // What a test adds to the shop before the program starts.
    virtual void semearMais() {}

    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *janela() { return widget_->window(); }
    // A key typed on the window that has the keyboard. Once a dialog closed,
    // the window manager hands the keyboard back to the program's window;
    // offscreen nobody does, so the walk does it as the window manager would.
    void tecla(Guardado<QWidget> alvo, Qt::Key k) {
        if (!QApplication::activeWindow()) {
            janela_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(janela_.get(), 5000));
        }
        pela_janela::tecla(alvo, k);
    }
    QWidget *pagina() { return nav().currentPage(); }
    // The page on top once it is this route's, shown, with no dialog over it.
    std::function<QWidget *()> naRota(const QString &rota) {
        return [this, rota]() -> QWidget * {
            if (QApplication::activeModalWidget() || nav().currentPath() != rota) return nullptr;
            QWidget *p = pagina();
            return p && p->isVisible() ? p : nullptr;
        };
    }

    // One step of tidying up what a script left open: a popup or dialog
    // closed, else a page popped until `rota` is on top (or the stack holds
    // one page); true once nothing is left to close.
    bool arrumarAte(const QString &rota) {
        if (QWidget *m = QApplication::activePopupWidget()) {
            m->close();
            return false;
        }
        if (QWidget *m = QApplication::activeModalWidget()) {
            if (auto *d = qobject_cast<DefaultDialog *>(m)) d->closeWith({});
            else m->close();
            return false;
        }
        if (rota.isEmpty() || nav().currentPath() == rota || nav().routes().size() <= 1) return true;
        nav().popPage(nav().currentPage());
        return false;
    }

    // The entry of a menu page, scrolled into sight.
    static QWidget *entradaDoMenu(QWidget *pagina, const QString &titulo) {
        if (!pagina) return nullptr;
        QWidget *achada = nullptr;
        for (auto *w : pagina->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == titulo && w->isVisible()) achada = w;
        if (!achada)
            if (QWidget *w = pagina->findChild<QWidget *>(titulo); w && w->isVisible()) achada = w;
        if (!achada) return nullptr;
        for (QWidget *p = achada->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                area->ensureWidgetVisible(achada);
                break;
            }
        return achada;
    }

    // The menu's page on top, with the counter's till open and nothing else over it.
    bool abrirMenu(const QString &menu) {
        for (int i = 0; i < 20 && QApplication::activeModalWidget(); ++i) {
            QApplication::activeModalWidget()->close();
            QTest::qWait(50);
        }
        if (menu == QLatin1String(kApresentacao)) {
            // Back where a first start begins.
            nav().navigate(menu);
            return QTest::qWaitFor([&] { return naRota(menu)() != nullptr; }, 20000);
        }
        nav().popUntil([](const modular::Route &r) { return r.name == QLatin1String("/dashboard/"); });
        if (menu == QLatin1String("/dashboard/")) return QTest::qWaitFor([&] { return naRota(menu)() != nullptr; }, 20000);
        if (menu == QLatin1String("/pdv/")) {
            auto caixa = modular::Modular::get<IFechamentoCaixaService>();
            if (!caixa->temCaixaAberto(kDispositivo))
                caixa->abrirCaixa(kDispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
        }
        if (!nav().push(menu)) return false;
        return QTest::qWaitFor([&] {
            if (menu == QLatin1String("/pdv/")) {
                auto *pdv = qobject_cast<PdvPage *>(pagina());
                return pdv && !pdv->controller().isLoading.value() && pdv->isVisible();
            }
            return naRota(menu)() != nullptr;
        }, 20000);
    }

    std::unique_ptr<AmbienteDoPrograma> ambiente_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<runner::RunnerWindow> janela_;
    AppWidget *widget_ = nullptr;  // held by the window
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
};
