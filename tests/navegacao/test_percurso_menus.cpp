// The program's own root over a seeded database file, walked as a user walks
// it: every tile of the dashboard that opens a page, every entry of the stock
// menu, the reports menu, the settings hub and the counter's side menu is
// clicked through the program's window; on the page it opens, the add button
// is pressed and the first row opened, each time coming back with Esc. No step
// of the way may miss its route, and every page on the way that can go back
// shows one back arrow, the title bar's, and holds the keyboard once it has
// settled, so that Esc typed then goes back.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/pages/recebimento_pagamento_page.h"
#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "runner/runner_window.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/janela.h"
#include "tests/navegacao/cadastros_loja.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

const QString kDispositivo = QStringLiteral("dispositivo-teste");

// A row of the walk: where the entry is, what is clicked after it, and what
// the page reached offers.
struct Entrada {
    const char *menu;                 // the menu's route ("/estoque/", ...); "/pdv/" is the counter's side menu
    const char *titulo;               // the entry as it reads (or its name)
    std::vector<const char *> depois;  // buttons (by name) clicked on the pages that follow
    const char *adicionar;            // the reached page's add button, by name
    const char *linha;                // its first row, by name; "lista" is the first row of a standard list
};

const Entrada kEntradas[] = {
    // The dashboard's tiles that open a page of their own.
    {"/dashboard/", "BtnProdutosCard", {}, "FAB", "lista"},
    {"/dashboard/", "BtnClientesCard", {}, "FAB", "lista"},
    {"/dashboard/", "BtnDeliveryCard", {}, nullptr, nullptr},
    {"/dashboard/", "BtnMesasComandasCard", {}, nullptr, nullptr},
    // The stock menu.
    {"/estoque/", "Balanço de estoque", {}, "btn adicionar", "balanco"},
    {"/estoque/", "Notas fiscais", {}, nullptr, nullptr},
    {"/estoque/", "Entrada manual", {}, "btn adicionar", "entrada"},
    // The reports menu.
    {"/relatorios/", "Comissões sobre vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Evolução de vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Extrato de vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Margem bruta de vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Taxas de serviço", {}, nullptr, nullptr},
    {"/relatorios/", "Vendas por produto", {}, nullptr, nullptr},
    {"/relatorios/", "Contas a receber", {}, nullptr, nullptr},
    {"/relatorios/", "Totais em caixa", {}, nullptr, nullptr},
    {"/relatorios/", "Totais por forma de pagamento", {}, nullptr, nullptr},
    {"/relatorios/", "Balanço de estoque", {}, nullptr, nullptr},
    {"/relatorios/", "Estoque de produtos", {}, nullptr, nullptr},
    {"/relatorios/", "Estoque mínimo", {}, nullptr, nullptr},
    {"/relatorios/", "Exportar XML das notas fiscais", {}, nullptr, nullptr},
    {"/relatorios/", "Notas fiscais de vendas", {}, nullptr, nullptr},
    // The settings hub.
    {"/configuracoes/", "Dados da empresa", {}, nullptr, nullptr},
    {"/configuracoes/", "Sincronização", {}, nullptr, nullptr},
    {"/configuracoes/", "Usuários", {}, "FAB", "lista"},
    {"/configuracoes/", "Restrições de acesso", {}, nullptr, nullptr},
    {"/configuracoes/", "Registro de autorizações", {}, nullptr, nullptr},
    {"/configuracoes/", "Nota fiscal", {}, nullptr, nullptr},
    {"/configuracoes/", "Configuração fiscal padrão", {}, nullptr, nullptr},
    {"/configuracoes/", "Inutilização de nota fiscal", {}, "FAB", nullptr},  // its rows open nothing
    {"/configuracoes/", "Notas fiscais pendentes", {}, nullptr, nullptr},
    {"/configuracoes/", "Verificação de NCM", {}, nullptr, nullptr},
    {"/configuracoes/", "Pagamento Integrado", {}, nullptr, nullptr},
    {"/configuracoes/", "Ordem de Pagamento", {}, nullptr, nullptr},
    {"/configuracoes/", "Pix", {}, nullptr, nullptr},
    {"/configuracoes/", "Crediário", {}, nullptr, nullptr},
    {"/configuracoes/", "Catálogo Online", {}, nullptr, nullptr},
    {"/configuracoes/", "Menu Digital", {}, nullptr, nullptr},
    {"/configuracoes/", "iFood", {}, nullptr, nullptr},
    {"/configuracoes/", "Mesas e comandas", {}, nullptr, nullptr},
    {"/configuracoes/", "Mesas e comandas", {"btn configurar mesas"}, nullptr, nullptr},
    {"/configuracoes/", "Mesas e comandas", {"btn configurar taxas"}, "FAB", "lista"},
    {"/configuracoes/", "Taxas de entrega", {}, "FAB", "lista"},
    {"/configuracoes/", "Grupos e subgrupos", {}, "FAB", "lista"},
    {"/configuracoes/", "Unidades", {}, "FAB", "lista"},
    {"/configuracoes/", "Fornecedores", {}, "FAB", "lista"},
    {"/configuracoes/", "Cidades", {}, "FAB", "lista"},
    {"/configuracoes/", "Impressora", {}, nullptr, nullptr},
    {"/configuracoes/", "Pontos de impressão", {}, "FAB", "lista"},
    {"/configuracoes/", "Comprovantes", {}, nullptr, nullptr},
    {"/configuracoes/", "Balança de checkout", {}, nullptr, nullptr},
    {"/configuracoes/", "Balança etiquetadora", {}, nullptr, nullptr},
    {"/configuracoes/", "Backup", {}, nullptr, nullptr},
    // The default tax page, which the hub skips to open its form directly.
    {"/configuracoes/fiscal/", "saida", {}, nullptr, nullptr},
    // The counter's side menu.
    {"/pdv/", "Buscar negociações", {}, nullptr, "Cartao Venda"},
    {"/pdv/", "Buscar sangrias/suprimentos", {}, nullptr, "Linha Operacao"},  // its details are a dialog
    {"/pdv/", "Totais em caixa", {}, nullptr, nullptr},
    {"/pdv/", "Configurações NFC-e", {}, nullptr, nullptr},
    {"/pdv/", "Customização PDV", {}, nullptr, nullptr},
};

QString logs() {
    QString tudo;
    for (const auto &f : QDir(Logger::loadLogsPath()).entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) tudo += QString::fromUtf8(file.readAll());
    }
    return tudo;
}

// The first visible widget inside `raiz` of that name.
QWidget *visivel(QWidget *raiz, const QString &nome) {
    if (!raiz) return nullptr;
    for (auto *w : raiz->findChildren<QWidget *>(nome))
        if (w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

// What keeps a page that can go back from doing so as the user expects: no
// back arrow in its title bar, a second one, or the keyboard elsewhere.
QString voltaDaPagina(modular::Navigator &nav, QWidget *p) {
    if (!nav.canGoBackFrom(p)) return {};
    QStringList falhas;
    int daBarra = 0, proprias = 0;
    for (auto *b : p->findChildren<QAbstractButton *>()) {
        if (!b->isVisible()) continue;
        // A search bar that opens already open has its close where the arrow stands; closing it shows the arrow.
        if (b->objectName() == QLatin1String("app bar voltar") || b->objectName() == QLatin1String("Btn limpar")) ++daBarra;
        else if (b->toolTip() == QLatin1String("Voltar") || b->objectName() == QLatin1String("BtnVoltar")) ++proprias;
    }
    if (daBarra != 1 || proprias != 0)
        falhas << QStringLiteral("%1 back arrows in the title bar and %2 of its own").arg(daBarra).arg(proprias);
    QWidget *f = QApplication::focusWidget();
    if (nav.pageOf(f) != p)
        falhas << QStringLiteral("the keyboard is on ") +
                      (f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(' ') + f->objectName() +
                               (f->isVisible() ? QString() : QStringLiteral(" (hidden)"))
                         : QStringLiteral("nothing"));
    return falhas.join(QStringLiteral("; "));
}

// A script of steps run from the event loop, each once what it waits for is
// there: a click that opens a page and waits inside for it to close does not
// hold up the steps after it. A step that waits in vain ends the script, once
// `arrumar` (called until it answers true) has closed what the script left
// open, so that whatever waits inside for it returns.
class Roteiro {
public:
    using Achar = std::function<QWidget *()>;
    using Agir = std::function<void(QWidget *)>;
    explicit Roteiro(std::function<bool()> arrumar) : arrumar_(std::move(arrumar)) {}
    void passo(QString nome, Achar achar, Agir agir) { passos_.push_back({std::move(nome), std::move(achar), std::move(agir)}); }
    void iniciar() { proximo(); }
    bool terminou() const { return terminou_; }
    const QString &falha() const { return falha_; }

private:
    struct Passo {
        QString nome;
        Achar achar;
        Agir agir;
    };
    void proximo() {
        if (passos_.empty()) {
            terminou_ = true;
            return;
        }
        auto p = std::make_shared<Passo>(std::move(passos_.front()));
        passos_.pop_front();
        auto *timer = new QTimer;
        timer->setInterval(20);
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        QObject::connect(timer, &QTimer::timeout, [this, timer, p, relogio] {
            QWidget *w = p->achar();
            if (!w && relogio->elapsed() < 15000) return;
            timer->stop();
            timer->deleteLater();
            if (!w) {
                falha_ = p->nome;
                if (QWidget *m = QApplication::activeModalWidget()) {
                    QStringList textos;
                    for (auto *l : m->findChildren<QLabel *>())
                        if (l->isVisible() && !l->text().isEmpty()) textos << l->text();
                    falha_ += QStringLiteral(", under a dialog: ") + textos.join(QStringLiteral(" | "));
                }
                passos_.clear();
                arrumarEAcabar();
                return;
            }
            proximo();  // armed first: the action may wait inside until its page closes
            p->agir(w);
        });
        timer->start();
    }
    void arrumarEAcabar() {
        auto *timer = new QTimer;
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (!arrumar_()) return;
            timer->stop();
            timer->deleteLater();
            terminou_ = true;
        });
        timer->start();
    }
    std::function<bool()> arrumar_;
    std::deque<Passo> passos_;
    bool terminou_ = false;
    QString falha_;
};

class PercursoMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        ConnectivityUtils::setOnlineForTesting(true);
        base_ = std::make_unique<ScopedBaseDir>();
        QDir::setCurrent(base_->path());
        db_ = SQFLiteHelper::getDb();
        semear();
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
        // In the program's own window, as the runner hosts it.
        janela_ = std::make_unique<runner::RunnerWindow>();
        widget_ = new AppWidget([] { return std::make_shared<AppModule>(); });
        janela_->setCentralWidget(widget_);
        janela_->resize(1280, 800);
        janela_->show();
        janela_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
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
        SQFLiteHelper::closeDb();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        base_.reset();
        ErrorDialog::setBeeper({});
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
    }

    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *janela() { return widget_->window(); }
    // A key typed on the window that has the keyboard. Once a dialog closed,
    // the window manager hands the keyboard back to the program's window;
    // offscreen nobody does, so the walk does it as the window manager would.
    void tecla(QWidget *alvo, Qt::Key k) {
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

    // Walks one row; answers what went wrong ("" when nothing).
    QString percorrer(const Entrada &e) {
        const QString menu = QString::fromLatin1(e.menu);
        const QString titulo = QString::fromUtf8(e.titulo);
        if (!abrirMenu(menu)) return QStringLiteral("the menu did not open");
        std::cout << "[percurso] " << menu.toStdString() << " " << titulo.toStdString() << std::endl;
        // What a stopped walk leaves open is closed, a dialog or a page at a time.
        auto roteiro = std::make_shared<Roteiro>([this, menu] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                if (auto *d = qobject_cast<DefaultDialog *>(m)) d->closeWith({});
                else m->close();
                return false;
            }
            if (nav().currentPath() == menu || nav().routes().size() <= 1) return true;
            nav().pop();
            return false;
        });
        auto rota = std::make_shared<QString>(menu);  // the route of the page reached last
        auto novaPagina = [this, rota]() -> QWidget * {
            if (QApplication::activeModalWidget()) return nullptr;
            QWidget *p = pagina();
            if (nav().currentPath() == *rota || !p || !p->isVisible()) return nullptr;
            return p;
        };
        auto marcar = [this, rota](QWidget *) { *rota = nav().currentPath(); };
        // The page on top once it stayed there a moment (its queued work has
        // run), or a dialog, which is no page; then its arrow and keyboard.
        auto problemas = std::make_shared<QStringList>();
        auto conferir = [this, roteiro, problemas](const QString &oQue) {
            auto ultima = std::make_shared<QPointer<QWidget>>();
            auto desde = std::make_shared<QElapsedTimer>();
            roteiro->passo(oQue + QStringLiteral(" settled"), [this, ultima, desde]() -> QWidget * {
                if (QWidget *m = QApplication::activeModalWidget()) return m->isVisible() ? m : nullptr;
                // Once a dialog closed, the window manager gives the window the keyboard back.
                if (!QApplication::activeWindow()) janela_->activateWindow();
                QWidget *p = naRota(nav().currentPath())();
                if (p != ultima->data()) {
                    *ultima = p;
                    desde->start();
                    return nullptr;
                }
                return p && desde->elapsed() >= 300 ? p : nullptr;
            }, [this, problemas, oQue](QWidget *p) {
                if (nav().pageOf(p) != p) return;
                const QString falha = voltaDaPagina(nav(), p);
                if (!falha.isEmpty()) *problemas << oQue + QStringLiteral(" (") + nav().currentPath() + QStringLiteral("): ") + falha;
            });
        };
        if (menu != QLatin1String("/pdv/") && menu != QLatin1String("/dashboard/")) conferir(QStringLiteral("the menu"));

        if (menu == QLatin1String("/pdv/")) {
            roteiro->passo(QStringLiteral("the side menu's button"), [this]() -> QWidget * {
                auto *pdv = qobject_cast<PdvPage *>(pagina());
                return pdv ? static_cast<QWidget *>(pdv->botaoMenu()) : nullptr;
            }, [](QWidget *b) { pela_janela::clicar(b); });
            roteiro->passo(QStringLiteral("the side menu's entry"), [this, titulo]() -> QWidget * {
                auto *pdv = qobject_cast<PdvPage *>(pagina());
                auto *m = pdv ? pdv->menuLateral() : nullptr;
                return m && m->isVisible() ? m->linha(titulo) : nullptr;
            }, [](QWidget *l) { pela_janela::clicar(l); });
        } else {
            roteiro->passo(QStringLiteral("the entry"), [this, menu, titulo]() -> QWidget * {
                return naRota(menu)() ? entradaDoMenu(pagina(), titulo) : nullptr;
            }, [](QWidget *w) { pela_janela::clicar(w); });
        }
        // A picture of each page reached, to look at.
        roteiro->passo(QStringLiteral("the entry's page"), novaPagina, [this, marcar, e](QWidget *p) {
            marcar(p);
            QString nome = QString::fromLatin1(e.menu) + QString::fromUtf8(e.titulo);
            nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/percurso") + nome + QStringLiteral(".png"));
        });
        conferir(QStringLiteral("the entry's page"));
        for (const char *botao : e.depois) {
            const QString nome = QString::fromLatin1(botao);
            roteiro->passo(nome, [this, nome] { return naRota(nav().currentPath())() ? visivel(pagina(), nome) : nullptr; },
                           [](QWidget *b) { pela_janela::clicar(b); });
            roteiro->passo(nome + QStringLiteral("'s page"), novaPagina, marcar);
            conferir(nome + QStringLiteral("'s page"));
        }
        // What a button or a row opened (a page over the list, or a dialog), left with Esc.
        auto voltarA = [this, roteiro, rota, novaPagina, conferir](const QString &oQue) {
            conferir(oQue);
            roteiro->passo(QStringLiteral("Esc on ") + oQue, [novaPagina]() -> QWidget * {
                if (QWidget *m = QApplication::activeModalWidget()) return m->isVisible() ? m : nullptr;
                return novaPagina();
            }, [this](QWidget *aberto) { tecla(aberto, Qt::Key_Escape); });
            roteiro->passo(QStringLiteral("back from ") + oQue, [this, rota] { return naRota(*rota)(); }, [](QWidget *) {});
        };
        if (e.adicionar) {
            const QString nome = QString::fromLatin1(e.adicionar);
            roteiro->passo(QStringLiteral("the add button"), [this, rota, nome] { return naRota(*rota)() ? visivel(pagina(), nome) : nullptr; },
                           [](QWidget *b) { pela_janela::clicar(b); });
            voltarA(QStringLiteral("the add button's page"));
        }
        if (e.linha) {
            const QString nome = QString::fromLatin1(e.linha);
            roteiro->passo(QStringLiteral("the first row"), [this, rota, nome]() -> QWidget * {
                if (!naRota(*rota)()) return nullptr;
                // Under the pointer once nothing covers it (a list still loading shows its progress over the rows).
                if (nome != QLatin1String("lista")) {
                    QWidget *w = visivel(pagina(), nome);
                    return w && pela_janela::alcancavel(w, w->rect().center()) ? w : nullptr;
                }
                for (auto *v : pagina()->findChildren<QListView *>())
                    if (v->isVisible() && v->model() && v->model()->rowCount() > 0 && v->visualRect(v->model()->index(0, 0)).isValid() &&
                        pela_janela::alcancavel(v->viewport(), v->visualRect(v->model()->index(0, 0)).center()))
                        return v;
                return nullptr;
            }, [nome](QWidget *w) {
                if (auto *v = qobject_cast<QListView *>(w)) pela_janela::clicar(v->viewport(), v->visualRect(v->model()->index(0, 0)).center());
                else pela_janela::clicar(w);
            });
            voltarA(QStringLiteral("the first row's page"));
        }
        // Back to the menu, page by page, each with Esc once the page is on top.
        for (int i = 0; i < 4; ++i) {
            auto deixada = std::make_shared<QString>();
            roteiro->passo(QStringLiteral("Esc back to the menu"), [this]() -> QWidget * {
                if (QApplication::activeModalWidget()) return nullptr;
                QWidget *p = pagina();
                return p && p->isVisible() ? p : nullptr;
            }, [this, menu, deixada](QWidget *) {
                *deixada = nav().currentPath();
                if (*deixada != menu) tecla(janela(), Qt::Key_Escape);
            });
            roteiro->passo(QStringLiteral("back from ") + titulo, [this, menu, deixada]() -> QWidget * {
                if (QApplication::activeModalWidget()) return nullptr;
                return nav().currentPath() == menu || nav().currentPath() != *deixada ? janela() : nullptr;
            }, [](QWidget *) {});
        }
        roteiro->passo(QStringLiteral("on the menu again"), [this, menu] { return naRota(menu)(); }, [](QWidget *) {});
        roteiro->iniciar();
        if (!QTest::qWaitFor([&] { return roteiro->terminou(); }, 120000)) return QStringLiteral("the walk did not end");
        if (!roteiro->falha().isEmpty())
            *problemas << QStringLiteral("stopped at ") + roteiro->falha() + QStringLiteral(" (on ") + nav().currentPath() + QStringLiteral(")");
        return problemas->join(QStringLiteral(" / "));
    }

    std::unique_ptr<ScopedBaseDir> base_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<runner::RunnerWindow> janela_;
    AppWidget *widget_ = nullptr;  // held by the window
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
};

TEST_F(PercursoMenus, EveryEntryItsAddButtonAndFirstRowOpenTheirPages) {
    for (const Entrada &e : kEntradas) {
        const QString nome = QString::fromLatin1(e.menu) + QStringLiteral(" › ") + QString::fromUtf8(e.titulo) +
                             (e.depois.empty() ? QString() : QStringLiteral(" › ") + QString::fromLatin1(e.depois.back()));
        SCOPED_TRACE(nome.toStdString());
        const qsizetype erros = fechaErros_->erros().size();
        EXPECT_EQ(percorrer(e).toStdString(), "");
        EXPECT_EQ(fechaErros_->erros().mid(erros).join(QStringLiteral(" / ")).toStdString(), "");
    }
    EXPECT_FALSE(logs().contains(QStringLiteral("Rota não encontrada"))) << logs().toStdString();
}

// A slow machine: Esc comes while the page a row opened has not loaded yet
// (the click and the key arrive together, before the page's queued load runs).
// The page goes, and the list it came from takes Esc at once as well.
TEST_F(PercursoMenus, EscBeforeARowsPageHasLoadedGoesBackAndTheListTakesTheNextEsc) {
    const struct {
        const char *menu, *titulo, *linha;
    } casos[] = {{"/estoque/", "Entrada manual", "entrada"}, {"/estoque/", "Balanço de estoque", "balanco"}};
    for (const auto &c : casos) {
        const QString menu = QString::fromLatin1(c.menu);
        SCOPED_TRACE(c.titulo);
        ASSERT_TRUE(abrirMenu(menu));
        QWidget *entrada = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (entrada = entradaDoMenu(pagina(), QString::fromUtf8(c.titulo))) != nullptr; }, 10000));
        pela_janela::clicar(entrada);
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() != menu && naRota(nav().currentPath())(); }, 10000));
        const QString lista = nav().currentPath();
        QWidget *linha = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            linha = visivel(pagina(), QString::fromLatin1(c.linha));
            return linha && pela_janela::alcancavel(linha, linha->rect().center());
        }, 10000));
        QTest::qWait(300);

        QWindow *janelaX = janela()->windowHandle();
        QTest::mouseClick(janelaX, Qt::LeftButton, {}, linha->mapTo(janela(), linha->rect().center()));
        ASSERT_NE(nav().currentPath(), lista) << "the row opened its page";
        QTest::keyClick(janelaX, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return naRota(lista)() != nullptr; }, 10000)) << nav().currentPath().toStdString();
        QTest::qWait(300);
        tecla(janela(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return naRota(menu)() != nullptr; }, 10000))
            << "the list kept " << nav().currentPath().toStdString() << "; the keyboard is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }
}


// A store-credit sale of 50,00 for Maria, made with the mouse at the counter;
// then, in the next sale, the side menu's "Recebimentos" (the customer chosen
// on the way), her open instalment ticked and confirmed, the sale paid in
// cash. The database file then holds the receipt, and the instalment is no
// longer open.
TEST_F(PercursoMenus, AStoreCreditInstalmentIsReceivedAtTheCounterByClicks) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    auto *pdv = qobject_cast<PdvPage *>(pagina());
    ASSERT_TRUE(pdv);
    PdvController &c = pdv->controller();
    auto foto = [this](const char *nome) {
        janela()->grab().save(pastaDeSaida() + QStringLiteral("/recebimento_") + QLatin1String(nome) + QStringLiteral(".png"));
    };
    auto contar = [this](const QString &sql) { return db_->query(sql).first().first().toInt(); };
    // What the finalisation may ask on the way: a value (the amount due stays), the note's document (none).
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        const QString nome = m->objectName() + QLatin1Char(' ') + QLatin1String(m->metaObject()->className());
        if (nome.contains(QLatin1String("informar valor forma pagamento")) || nome.contains(QLatin1String("InformarCpfCnpjNota")))
            QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
    });
    vigia.start();

    bool fotografado = false;
    Roteiro roteiro([this, &fotografado] {
        if (!fotografado) {
            fotografado = true;
            std::cout << "[recebimento] stopped on " << nav().currentPath().toStdString() << std::endl;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible()) std::cout << "  open: " << w->metaObject()->className() << " " << w->objectName().toStdString() << std::endl;
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/recebimento_parou.png"));
        }
        if (QWidget *m = QApplication::activeModalWidget()) {
            if (auto *d = qobject_cast<DefaultDialog *>(m)) d->closeWith({});
            else m->close();
            return false;
        }
        if (nav().currentPath() == QLatin1String("/pdv/") || nav().routes().size() <= 1) return true;
        nav().pop();
        return false;
    });
    auto noBalcao = [this, pdv]() -> QWidget * {
        return !QApplication::activeModalWidget() && pagina() == pdv && pdv->isVisible() ? pdv : nullptr;
    };
    auto entradaDoMenuLateral = [pdv](const QString &titulo) {
        return [pdv, titulo]() -> QWidget * {
            auto *m = pdv->menuLateral();
            QWidget *l = m && m->isVisible() ? m->linha(titulo) : nullptr;
            return l && l->isEnabled() && pela_janela::alcancavel(l, l->rect().center()) ? l : nullptr;
        };
    };
    auto clicar = [](QWidget *w) { pela_janela::clicar(w); };
    // Maria's row of the customer list opened by the counter.
    auto escolherMaria = [this, &roteiro, clicar] {
        roteiro.passo(QStringLiteral("Maria in the customer list"), [this]() -> QWidget * {
            if (QApplication::activeModalWidget() || nav().currentPath() != QLatin1String("/cliente/buscar")) return nullptr;
            for (auto *v : pagina()->findChildren<QListView *>()) {
                if (!v->isVisible() || !v->model() || v->model()->rowCount() < 1) continue;
                const QRect r = v->visualRect(v->model()->index(0, 0));
                if (r.isValid() && pela_janela::alcancavel(v->viewport(), r.center())) return v;
            }
            return nullptr;
        }, [](QWidget *w) {
            auto *v = static_cast<QListView *>(w);
            pela_janela::clicar(v->viewport(), v->visualRect(v->model()->index(0, 0)).center());
        });
        (void)clicar;
    };
    auto pagarCom = [this, &roteiro, pdv, clicar, noBalcao](const QString &botao) {
        roteiro.passo(QStringLiteral("the payment button"), [noBalcao, pdv]() -> QWidget * {
            if (!noBalcao()) return nullptr;
            QWidget *b = visivel(pdv, QStringLiteral("pdv pagamento button"));
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, clicar);
        roteiro.passo(botao, [this, botao]() -> QWidget * {
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || !p->pronto() || QApplication::activeModalWidget()) return nullptr;
            QWidget *b = visivel(p, botao);
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, clicar);
        roteiro.passo(QStringLiteral("finishing the sale"), [this]() -> QWidget * {
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || QApplication::activeModalWidget() ||
                p->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^forma "))).isEmpty())
                return nullptr;
            QWidget *b = visivel(p, QStringLiteral("btnFinalizarVenda"));
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, [this, botao](QWidget *b) {
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/recebimento_pagamento_") + QString(botao).replace(u' ', u'_') +
                                  QStringLiteral(".png"));
            pela_janela::clicar(b);
        });
    };

    // ---- the store-credit sale, for Maria -------------------------------------------------
    roteiro.passo(QStringLiteral("the side menu's button"), [pdv, noBalcao]() -> QWidget * { return noBalcao() ? pdv->botaoMenu() : nullptr; },
                  clicar);
    roteiro.passo(QStringLiteral("Cliente"), entradaDoMenuLateral(QStringLiteral("Cliente")), clicar);
    escolherMaria();
    // Back with Maria in the sale; the menu, when it stayed open, closed by its button.
    roteiro.passo(QStringLiteral("Maria in the sale"), [noBalcao, &c]() -> QWidget * {
        return noBalcao() && c.venda.value()->cliente.value() ? noBalcao() : nullptr;
    }, [pdv](QWidget *) {
        auto *m = pdv->menuLateral();
        if (!m || !m->isVisible()) return;
        for (auto *b : m->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->toolTip() == QLatin1String("Fechar o menu")) return pela_janela::clicar(b);
    });
    roteiro.passo(QStringLiteral("the tile of Cesta básica"), [noBalcao, pdv]() -> QWidget * {
        if (!noBalcao() || (pdv->menuLateral() && pdv->menuLateral()->isVisible())) return nullptr;
        ProdutosGridView *v = pdv->produtos() ? pdv->produtos()->produtosNormais() : nullptr;
        if (!v || !v->isVisible()) return nullptr;
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (const ProdutoDto *p = v->modelo()->produto(i); p && p->descricao == QStringLiteral("Cesta básica")) {
                const QRect r = v->visualRect(v->model()->index(i, 0));
                if (r.isValid() && pela_janela::alcancavel(v->viewport(), r.center())) return v;
            }
        return nullptr;
    }, [](QWidget *w) {
        auto *v = static_cast<ProdutosGridView *>(w);
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->modelo()->produto(i)->descricao == QStringLiteral("Cesta básica"))
                pela_janela::clicar(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
    });
    pagarCom(QStringLiteral("Btn Crediario Pagamento"));
    roteiro.passo(QStringLiteral("the instalment written"), [this, noBalcao, contar]() -> QWidget * {
        return noBalcao() && contar(QStringLiteral("SELECT COUNT(*) FROM conta_pagar_receber")) == 1 ? janela() : nullptr;
    }, [foto](QWidget *) { foto("01_venda_crediario"); });

    // ---- the next sale: Recebimentos, the customer chosen on the way ---------------------
    roteiro.passo(QStringLiteral("the side menu's button again"),
                  [pdv, noBalcao, &c]() -> QWidget * { return noBalcao() && !c.venda.value()->cliente.value() ? pdv->botaoMenu() : nullptr; },
                  clicar);
    roteiro.passo(QStringLiteral("Recebimentos"), entradaDoMenuLateral(QStringLiteral("Recebimentos")), clicar);
    escolherMaria();
    roteiro.passo(QStringLiteral("the open instalment"), [this]() -> QWidget * {
        auto *p = qobject_cast<RecebimentoPagamentoPage *>(pagina());
        if (!p || QApplication::activeModalWidget() || p->linhas().size() != 1) return nullptr;
        QWidget *caixa = p->linhas().first();
        return pela_janela::alcancavel(caixa, caixa->rect().center()) ? caixa : nullptr;
    }, [foto](QWidget *caixa) {
        foto("02_recebimentos");
        pela_janela::clicar(caixa);
    });
    roteiro.passo(QStringLiteral("Confirmar"), [this]() -> QWidget * {
        auto *p = qobject_cast<RecebimentoPagamentoPage *>(pagina());
        return p && p->confirmarButton()->isEnabled() ? p->confirmarButton() : nullptr;
    }, [foto](QWidget *b) {
        foto("03_recebimento_escolhido");
        pela_janela::clicar(b);
    });
    roteiro.passo(QStringLiteral("the receipt in the sale"), [noBalcao, &c]() -> QWidget * {
        const auto v = c.venda.value();
        return noBalcao() && v->recebimentos.value() && v->recebimentos.value()->size() == 1 ? noBalcao() : nullptr;
    }, [foto](QWidget *) { foto("04_balcao_com_recebimento"); });
    pagarCom(QStringLiteral("Btn Dinheiro Pagamento"));
    roteiro.passo(QStringLiteral("the receipt written"), [this, noBalcao, contar]() -> QWidget * {
        return noBalcao() && contar(QStringLiteral("SELECT COUNT(*) FROM recebimento_pagamento")) == 1 ? janela() : nullptr;
    }, [foto](QWidget *) { foto("05_recebido"); });

    roteiro.iniciar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return roteiro.terminou(); }, 240000));
    vigia.stop();
    EXPECT_EQ(roteiro.falha().toStdString(), "") << "on " << nav().currentPath().toStdString();
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");

    // ---- the file: the instalment of 50,00 received within the cash sale -----------------
    const auto contas = db_->query(QStringLiteral("SELECT id_conta_pagar_receber, valor, id_cliente FROM conta_pagar_receber"));
    ASSERT_EQ(contas.size(), 1);
    EXPECT_DOUBLE_EQ(contas.first().value(QStringLiteral("valor")).toDouble(), 50);
    EXPECT_EQ(contas.first().value(QStringLiteral("id_cliente")).toString(), QStringLiteral("cli"));
    const QString idConta = contas.first().value(QStringLiteral("id_conta_pagar_receber")).toString();
    const auto recebimentos = db_->query(
        QStringLiteral("SELECT r.id_venda, r.valor_liquido, v.valor_total_liquido_recebimentos FROM recebimento_pagamento r "
                       "JOIN venda v ON v.id_venda = r.id_venda WHERE r.id_conta_pagar_receber = ? AND r.data_hora_deletado IS NULL"),
        {idConta});
    ASSERT_EQ(recebimentos.size(), 1);
    EXPECT_DOUBLE_EQ(recebimentos.first().value(QStringLiteral("valor_liquido")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(recebimentos.first().value(QStringLiteral("valor_total_liquido_recebimentos")).toDouble(), 50);
    EXPECT_NE(recebimentos.first().value(QStringLiteral("id_venda")).toString(),
              db_->query(QStringLiteral("SELECT id_venda FROM conta_pagar_receber")).first().first().toString())
        << "received in the later sale";
    // Counted as received: the customer has no open instalment left.
    EXPECT_TRUE(ContaPagarReceberRepositoryLocal().getAllContas(std::nullopt, nullptr, QStringLiteral("cli")).empty());
}

}  // namespace
