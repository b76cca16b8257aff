// The program's own root module over a real database file, driven as a user
// would: the pointer and the keys go to the window, Qt finds the widget. The
// leave check of the fiscal settings, the counter's side menu, the payment
// page's back request, the start without dialogs about services this
// installation does not configure, and a share that fails saying why.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/main.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/components/dialog_driver.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"
#include "tests/support/logs_do_dia.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using testing_ui::waitFor;

QString foto(Guardado<QWidget> w, const QString &nome) {
    QApplication::processEvents();
    const QString caminho = pastaDeSaida() + QStringLiteral("/telas_programa_") + nome + QStringLiteral(".png");
    w->window()->grab().save(caminho);
    return caminho;
}

// Every text of the labels and buttons inside w, joined.
QString textos(QWidget *w) {
    QStringList t;
    for (auto *l : w->findChildren<QLabel *>()) t << l->text();
    for (auto *b : w->findChildren<QAbstractButton *>()) t << b->text();
    return t.join(QStringLiteral(" | "));
}

QString logs() { return logs_do_dia::tudo(); }

class TelasPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        db_ = SQFLiteHelper::getDb();
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
        ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Mercado Teste")));
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
        semear();
        // Error dialogs are noted and closed, so that none holds the flow.
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        widget_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
        if (entraComSenha()) {
            // The shop has a user: Ana logs in with her password.
            Guardado<QLineEdit> senha = nullptr;
            ASSERT_TRUE(waitFor([&] {
                QWidget *campo = pagina() ? pagina()->findChild<QWidget *>(QStringLiteral("senha")) : nullptr;
                senha = campo ? (qobject_cast<QLineEdit *>(campo) ? qobject_cast<QLineEdit *>(campo) : campo->findChild<QLineEdit *>()) : nullptr;
                return senha && senha->isVisible();
            }, 60000)) << widget_->navigator().currentPath().toStdString();
            pela_janela::clicar(senha);
            pela_janela::digitar(janela(), QStringLiteral("1234\n"));
        }
        ASSERT_TRUE(waitFor([&] { return widget_->navigator().currentPath() == QLatin1String("/dashboard/"); }, 60000))
            << widget_->navigator().currentPath().toStdString();
    }
    void TearDown() override {
        fechaErros_.reset();
        widget_.reset();
        db_.reset();
        ambiente_.reset();
    }

    // What a test stores before the program starts.
    virtual void semear() {}
    // Whether the start asks for an operator's password (the shop has one).
    virtual bool entraComSenha() const { return false; }

    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *janela() { return widget_->window(); }
    QWidget *pagina() { return nav().currentPage(); }
    bool naRota(const QString &rota) { return waitFor([&] { return nav().currentPath() == rota; }, 10000); }

    // The counter of this device with its till open.
    PdvPage *abrirCaixa() {
        auto caixa = modular::Modular::get<IFechamentoCaixaService>();
        if (!caixa->temCaixaAberto(QStringLiteral("dispositivo-teste")))
            caixa->abrirCaixa(QStringLiteral("dispositivo-teste"), 100, QDateTime::currentDateTime().addSecs(-60));
        EXPECT_TRUE(nav().push(QStringLiteral("/pdv/")));
        Guardado<PdvPage> page = nullptr;
        EXPECT_TRUE(waitFor([&] {
            page = qobject_cast<PdvPage *>(pagina());
            return page && !page->controller().isLoading.value() && page->isVisible();
        }, 20000));
        return page;
    }
    // F9 on the counter: the payment page, once it is ready (none when it does not come).
    PdvPagamentoPage *pagar() {
        // The counter ignores an action within 400 ms of the last one (a
        // double press); the last one may be the previous test's.
        QTest::qWait(450);
        pela_janela::tecla(janela(), Qt::Key_F9);
        Guardado<PdvPagamentoPage> pagamento = nullptr;
        waitFor([&] {
            pagamento = qobject_cast<PdvPagamentoPage *>(pagina());
            return pagamento && pagamento->pronto();
        }, 10000);
        return pagamento && pagamento->pronto() ? pagamento : nullptr;
    }
    // "Nota fiscal" (the fiscal settings), as the settings hub opens it, once its fields are on screen.
    void abrirNotaFiscal() {
        ASSERT_TRUE(nav().push(QStringLiteral("/nfe_config/")));
        ASSERT_TRUE(waitFor([&] {
            QWidget *chave = pagina()->findChild<QWidget *>(QStringLiteral("switch nfce"));
            return nav().currentPath() == QLatin1String("/nfe_config/") && chave && chave->isVisible();
        }, 10000)) << nav().currentPath().toStdString();
    }
    // Its "Habilitar NFC-e" switch clicked: the fields open for typing.
    void ligarNfce() {
        QWidget *chave = pagina()->findChild<QWidget *>(QStringLiteral("switch nfce"));
        ASSERT_TRUE(chave);
        pela_janela::clicar(chave, QPoint(10, chave->height() / 2));
        const Guardado<QWidget> certificado = pagina()->findChild<QWidget *>(QStringLiteral("certificado"));
        ASSERT_TRUE(certificado);
        ASSERT_TRUE(waitFor([&] { return certificado->isEnabled(); }));
    }
    // "Nota fiscal" open, NFC-e switched on and a field typed into.
    void alterarNotaFiscal() {
        abrirNotaFiscal();
        ligarNfce();
        const Guardado csc = pagina()->findChild<QLineEdit *>(QStringLiteral("csc"));
        ASSERT_TRUE(csc);
        pela_janela::clicar(csc);
        pela_janela::digitar(janela(), QStringLiteral("ABC"));
        ASSERT_EQ(csc->text(), QStringLiteral("ABC"));
    }
    // Taps an entry of the counter's side menu, opened by its button.
    void tocarNoMenu(Guardado<PdvPage> page, const QString &entrada) {
        pela_janela::clicar(page->botaoMenu());
        ASSERT_TRUE(waitFor([&] { return page->menuLateral() && page->menuLateral()->isVisible(); }));
        QWidget *linha = page->menuLateral()->linha(entrada);
        ASSERT_TRUE(linha) << entrada.toStdString();
        pela_janela::clicar(linha);
    }

    std::unique_ptr<AmbienteDoPrograma> ambiente_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<AppWidget> widget_;
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
};

// ---- start ------------------------------------------------------------------------------

// A shop that issues NFC-e: the dashboard asks the account service for a
// newer certificate at every start.
class InicioComNfce : public TelasPrograma {
protected:
    void semear() override {
        db_->execute(QStringLiteral(
            "INSERT INTO config_nfe (id_config_nfe, senha, certificado_digital_arquivo, id_csc, csc, motivo_cancelamento_nfce, "
            "tipo_emissao_nfce, justificativa_contingencia_nfce, serie_nfce, ultimo_numero_nfce, nfc_habilitada, serie_nfe, "
            "ultimo_numero_nfe) VALUES ('nfe', '', X'00', 1, 'CSC', 'Cancelada', 1, '', 1, 0, 1, 1, 0)"));
    }
};

TEST_F(InicioComNfce, StartShowsNoDialogForServicesThisInstallationDoesNotSet) {
    // The start-up checks run half a second after the dashboard; a dialog of
    // theirs would be up within a few seconds.
    EXPECT_FALSE(waitFor([&] { return !fechaErros_->erros().isEmpty(); }, 5000));
    foto(pagina(), QStringLiteral("dashboard_inicio"));
    for (const QString &e : fechaErros_->erros()) EXPECT_FALSE(e.contains(QStringLiteral("nesta instalação"))) << e.toStdString();
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
    // Said once in the log, not at every check.
    const QString log = logs();
    EXPECT_EQ(log.count(QStringLiteral("Segredo do serviço de contas não configurado nesta instalação.")), 1) << log.toStdString();
}

// ---- fiscal settings: the leave check -------------------------------------------------

TEST_F(TelasPrograma, FiscalSettingsLeaveAtOnceWhenUnchangedAndAskWhenChanged) {
    // Unchanged: Esc leaves at once.
    abrirNotaFiscal();
    foto(pagina(), QStringLiteral("nota_fiscal"));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    EXPECT_TRUE(naRota(QStringLiteral("/dashboard/"))) << nav().currentPath().toStdString();

    // Changed: Esc asks; "Cancelar" stays, "Descartar" leaves.
    alterarNotaFiscal();

    QString pergunta;
    auto responder = [&](const char *botao) {
        testing_ui::whenModal([&, botao](Guardado<QWidget> sheet) {
            pergunta = textos(sheet);
            foto(sheet, QStringLiteral("nota_fiscal_sair_sem_salvar"));
            auto *b = sheet->findChild<QWidget *>(QString::fromLatin1(botao));
            ASSERT_TRUE(b) << botao;
            pela_janela::clicar(b);
        });
    };
    responder("btn cancelar sheet");
    pela_janela::tecla(janela(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !pergunta.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Suas alterações não foram salvas."))) << pergunta.toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/nfe_config/"));

    pergunta.clear();
    responder("btn descartar sheet");
    pela_janela::tecla(janela(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !pergunta.isEmpty(); }));
    EXPECT_TRUE(naRota(QStringLiteral("/dashboard/"))) << nav().currentPath().toStdString();
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// An Esc typed right after a progress went (the same millisecond, as a
// program types it) is the page's back request, not one for the progress.
TEST_F(TelasPrograma, AnEscTypedAsAProgressGoesIsForThePage) {
    alterarNotaFiscal();
    QString pergunta;
    testing_ui::whenModal([&](Guardado<QWidget> sheet) {
        pergunta = textos(sheet);
        auto *b = sheet->findChild<QWidget *>(QStringLiteral("btn cancelar sheet"));
        ASSERT_TRUE(b);
        pela_janela::clicar(b);
    });
    LoadingDialog::inProgress<int>(pagina(), QStringLiteral("Aguarde"), [](LoadingDialogController &) { return 0; });
    pela_janela::tecla(janela(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !pergunta.isEmpty() && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Suas alterações não foram salvas."))) << pergunta.toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/nfe_config/"));
}

TEST_F(TelasPrograma, CertificateFileDialogOpensInTheUsersHome) {
    abrirNotaFiscal();
    ligarNfce();
    const Guardado<QWidget> certificado = pagina()->findChild<QWidget *>(QStringLiteral("certificado"));
    QString pasta;
    pela_janela::quando([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }, [&](QWidget *m) {
        const Guardado d = static_cast<QFileDialog *>(m);
        pasta = d->directory().absolutePath();
        foto(d, QStringLiteral("certificado_arquivo"));
        pela_janela::tecla(d, Qt::Key_Escape);
    });
    pela_janela::clicar(certificado);
    ASSERT_TRUE(waitFor([&] { return !pasta.isEmpty(); }));
    EXPECT_EQ(pasta, QDir(QDir::homePath()).absolutePath());
    EXPECT_NE(pasta, QDir(QDir::currentPath()).absolutePath());
}

// Every other file chooser that opens a file starts in the user's home folder
// too, not in the process's working one: the restore's local file, the
// purchase invoice XML, the quick product's photo and the image cropper (the
// company logo's "Galeria").
TEST_F(TelasPrograma, OpenFileChoosersStartInTheUsersHome) {
    // Clicks the entry of that text of the popup menu that opens.
    const auto escolherNoMenu = [](const QString &texto) {
        pela_janela::quando([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, [texto](QWidget *m) {
            const Guardado menu = static_cast<QMenu *>(m);
            for (QAction *a : menu->actions())
                if (a->text() == texto) return pela_janela::clicar(menu, menu->actionGeometry(a).center());
            ADD_FAILURE() << "no menu entry " << texto.toStdString();
            menu->close();
        });
    };
    const auto clicarQuandoVisivel = [this](const QString &nome) {
        Guardado<QWidget> w = nullptr;
        ASSERT_TRUE(waitFor([&] { return (w = pagina()->findChild<QWidget *>(nome)) && w->isVisible(); }, 10000))
            << nome.toStdString() << " em " << nav().currentPath().toStdString();
        QTest::qWait(50);
        pela_janela::clicar(w);
    };
    struct Caso {
        const char *nome;
        std::function<void()> abrir;
    };
    const ProdutoDto base = modular::Modular::get<IProdutoService>()->getAllProdutos().front();
    const std::vector<Caso> casos{
        {"restaurar arquivo local",
         [&] {
             ASSERT_TRUE(nav().push(QStringLiteral("/restaurar_backup/")));
             clicarQuandoVisivel(QStringLiteral("restaurarLocal"));
         }},
        {"importar XML",
         [&] {
             ASSERT_TRUE(nav().push(QStringLiteral("/estoque/nota_fiscal_compra/")));
             clicarQuandoVisivel(QStringLiteral("Importar XML"));
         }},
        {"foto do cadastro rapido",
         [&] {
             ProdutoSelecionarDto dto{.titulo = QStringLiteral("Produtos"), .subtitulo = QStringLiteral("Sabores")};
             dto.produtoBase = base;
             ASSERT_TRUE(nav().push(QStringLiteral("/produto/selecionar"), QVariantMap{{"dto", QVariant::fromValue(dto)}}));
             // The quick product dialog: its photo, then "Galeria"; once the
             // chooser has gone, Esc leaves the dialog.
             pela_janela::quando(
                 [] { return pela_janela::aberta("ProdutoCadastroSimplificadoDialog"); },
                 [&](Guardado<QWidget> d) {
                     escolherNoMenu(QStringLiteral("Galeria"));
                     Guardado<QWidget> foto = nullptr;
                     for (auto *w : d->findChildren<QWidget *>())
                         if (w->toolTip() == QStringLiteral("Alterar imagem do produto.")) foto = w;
                     ASSERT_TRUE(foto);
                     pela_janela::quando([d] { return QApplication::activeModalWidget() == d ? d : nullptr; },
                                         [](QWidget *d) { pela_janela::tecla(d, Qt::Key_Escape); });
                     pela_janela::clicar(foto);
                 });
             clicarQuandoVisivel(QStringLiteral("Novo produto"));
         }},
        {"logo da empresa",
         [&] {
             ASSERT_TRUE(nav().push(QStringLiteral("/dados_empresa/")));
             escolherNoMenu(QStringLiteral("Galeria"));
             clicarQuandoVisivel(QStringLiteral("logo empresa"));
         }},
    };
    const QString inicio = nav().currentPath();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString pasta;
        pela_janela::quando([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }, [&](QWidget *m) {
            const Guardado d = static_cast<QFileDialog *>(m);
            pasta = d->directory().absolutePath();
            foto(d, QStringLiteral("abrir_arquivo_") + QString::fromLatin1(caso.nome).replace(u' ', u'_'));
            pela_janela::tecla(d, Qt::Key_Escape);
        });
        caso.abrir();
        ASSERT_TRUE(waitFor([&] { return !pasta.isEmpty(); }, 20000)) << "no file chooser opened";
        EXPECT_EQ(pasta, QDir(QDir::homePath()).absolutePath());
        EXPECT_NE(pasta, QDir(QDir::currentPath()).absolutePath());
        ASSERT_TRUE(waitFor([] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, 10000));
        while (nav().currentPath() != inicio && nav().canPop()) {
            nav().popPage(nav().currentPage());
            QTest::qWait(50);
        }
    }
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// ---- the counter's side menu ----------------------------------------------------------

TEST_F(TelasPrograma, SideMenuExitLeavesTheCounter) {
    PdvPage *page = abrirCaixa();
    ASSERT_TRUE(page);
    tocarNoMenu(page, QStringLiteral("Sair"));
    EXPECT_TRUE(naRota(QStringLiteral("/dashboard/"))) << nav().currentPath().toStdString();
}

TEST_F(TelasPrograma, PageFromTheMenuGivesTheCounterItsKeysBack) {
    const Guardado<PdvPage> page = abrirCaixa();
    ASSERT_TRUE(page);
    // The sales list opens over the counter (the entry waits for it to close).
    bool lista = false, gavetaAberta = true;
    pela_janela::quando([&]() -> QWidget * { return nav().currentPath() != QLatin1String("/pdv/") ? pagina() : nullptr; },
           [&](QWidget *w) {
               lista = true;
               gavetaAberta = page->menuLateral() != nullptr;
               foto(w, QStringLiteral("lista_vendas"));
               pela_janela::tecla(janela(), Qt::Key_Escape);
           });
    tocarNoMenu(page, QStringLiteral("Buscar negociações"));
    ASSERT_TRUE(waitFor([&] { return lista && pagina() == page; })) << nav().currentPath().toStdString();
    EXPECT_FALSE(gavetaAberta) << "the drawer closes when its entry opens a page";
    foto(page, QStringLiteral("balcao_de_volta"));

    // The first keys are the sale's: a barcode with Enter, then F9.
    pela_janela::digitar(janela(), QStringLiteral("7891000100103\n"));
    ASSERT_EQ(page->controller().venda.value()->itens.value().size(), 1);
    PdvPagamentoPage *pagamento = pagar();
    ASSERT_TRUE(pagamento) << nav().currentPath().toStdString();
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

TEST_F(TelasPrograma, PaymentPageEscGoesBackToTheSaleAsItWas) {
    const Guardado<PdvPage> page = abrirCaixa();
    ASSERT_TRUE(page);
    pela_janela::digitar(janela(), QStringLiteral("7891000100103\n7891000100103\n"));
    PdvController &c = page->controller();
    ASSERT_EQ(c.venda.value()->itens.value().size(), 2);
    const auto antes = c.venda.value();
    auto formas = [&] { return c.venda.value()->pagamento.value() ? c.venda.value()->pagamento.value()->formasPagamentos().size() : 0; };
    const auto formasAntes = formas();
    const Guardado<PdvPagamentoPage> pagamento = pagar();
    ASSERT_TRUE(pagamento) << nav().currentPath().toStdString();
    // A Pix form added on the page is dropped on the way back.
    pela_janela::tecla(janela(), Qt::Key_P);
    ASSERT_GT(formas(), formasAntes);
    foto(pagamento, QStringLiteral("pagamento"));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return pagina() == page; })) << nav().currentPath().toStdString();
    EXPECT_EQ(c.venda.value(), antes);
    EXPECT_EQ(c.venda.value()->itens.value().size(), 2);
    EXPECT_EQ(formas(), formasAntes);
    EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 25);
    foto(page, QStringLiteral("balcao_apos_pagamento"));
    // Nothing was stored.
    EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) AS n FROM venda")).first().value("n").toInt(), 0);
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

TEST_F(TelasPrograma, ReceivablesLoadThenTheBusyBoxClosesBeforeTheList) {
    const Guardado<PdvPage> page = abrirCaixa();
    ASSERT_TRUE(page);
    // No customer on the sale: the customer list opens first, with no busy box over it.
    bool lista = false, ocupado = true;
    pela_janela::quando([&]() -> QWidget * {
               QWidget *m = QApplication::activeModalWidget();
               if (m && !qobject_cast<LoadingDialog *>(m)) return m;
               return nav().currentPath() != QLatin1String("/pdv/") ? pagina() : nullptr;
           },
           [&](Guardado<QWidget> w) {
               lista = true;
               ocupado = pela_janela::aberta("LoadingDialog") != nullptr;
               foto(w, QStringLiteral("recebimentos_clientes"));
               pela_janela::tecla(w, Qt::Key_Escape);
           });
    tocarNoMenu(page, QStringLiteral("Recebimentos"));
    ASSERT_TRUE(waitFor([&] { return lista && pagina() == page && !QApplication::activeModalWidget(); }, 10000))
        << nav().currentPath().toStdString();
    EXPECT_FALSE(ocupado) << "the busy box stayed over the list";
    // The counter takes its keys again.
    pela_janela::digitar(janela(), QStringLiteral("7891000100103\n"));
    EXPECT_EQ(page->controller().venda.value()->itens.value().size(), 1);
}

// ---- sharing ----------------------------------------------------------------------------

// One finished sale of today on this device, so that the sales list has a report to export.
class ComUmaVenda : public TelasPrograma {
protected:
    void semear() override {
        const QString agora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                                    "VALUES ('caixa', ?, ?, 'dispositivo-teste')"),
                     {agora, QDateTime::currentDateTime().addSecs(-600).toString(Qt::ISODateWithMs)});
        db_->execute(QStringLiteral(
                         "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                         "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                         "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                         "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                         "valor_total, valor_pago, valor_troco) VALUES ('v1', ?, ?, 1, 1, 'dispositivo-teste', 12.5, 0, 0, "
                         "12.5, 0, 0, 0, 12.5, 0, 12.5, 12.5, 0)"),
                     {agora, agora});
    }
    // From the counter's side menu, the sales list; its export button, then
    // option `opcao` (0: PDF, 1: CSV); `naFolha` answers the sharing sheet.
    // Back on the counter once the list is left.
    void exportarDaListaDeVendas(PdvPage *page, int opcao, std::function<void(QWidget *)> naFolha) {
        pela_janela::quando([&]() -> QWidget * {
            QWidget *p = nav().currentPath() != QLatin1String("/pdv/") ? pagina() : nullptr;
            auto *e = p ? p->findChild<ExportarButtonWidget *>() : nullptr;
            return e && e->isVisible() ? e : nullptr;
        }, [opcao, naFolha](QWidget *w) {
            const Guardado exportar = static_cast<ExportarButtonWidget *>(w);
            pela_janela::quando([] { return pela_janela::aberta("bottom sheet"); }, naFolha);
            pela_janela::clicar(exportar);
            ASSERT_TRUE(exportar->opcao(opcao));
            pela_janela::clicar(exportar->opcao(opcao));
        });
        tocarNoMenu(page, QStringLiteral("Buscar negociações"));
        ASSERT_TRUE(waitFor([&] { return pagina() == page; }, 30000)) << nav().currentPath().toStdString();
    }
};

TEST_F(ComUmaVenda, DownloadLinkWithoutCloudStorageSaysWhy) {
    PdvPage *page = abrirCaixa();
    ASSERT_TRUE(page);
    bool escolheu = false;
    // "Exportar para PDF" → "Link de download"; once the error has been
    // shown, Esc leaves the list.
    exportarDaListaDeVendas(page, 0, [&](QWidget *sheet) {
        const Guardado<QWidget> link = sheet->findChild<QWidget *>(QStringLiteral("share aws"));
        ASSERT_TRUE(link);
        foto(sheet, QStringLiteral("compartilhar"));
        escolheu = true;
        pela_janela::quando(
            [&] { return fechaErros_->erros().isEmpty() || QApplication::activeModalWidget() ? nullptr : janela(); },
            [&](QWidget *) { pela_janela::tecla(janela(), Qt::Key_Escape); });
        pela_janela::clicar(link);
    });
    EXPECT_TRUE(escolheu);
    EXPECT_EQ(fechaErros_->erros(), QStringList{QStringLiteral("Armazenamento em nuvem não configurado nesta instalação.")});
}

// The sales list's CSV export saved on this computer: the chooser of where to
// put it opens in the user's home folder, not the program's working one.
TEST_F(ComUmaVenda, CsvExportAsksWhereToSaveStartingInTheUsersHome) {
    PdvPage *page = abrirCaixa();
    ASSERT_TRUE(page);
    QString pasta;
    exportarDaListaDeVendas(page, 1, [&](QWidget *sheet) {
        const Guardado<QWidget> local = sheet->findChild<QWidget *>(QStringLiteral("share so"));
        ASSERT_TRUE(local);
        pela_janela::quando([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }, [&](QWidget *m) {
            const Guardado d = static_cast<QFileDialog *>(m);
            pasta = d->directory().absolutePath();
            foto(d, QStringLiteral("exportar_csv_pasta"));
            pela_janela::quando([&] { return QApplication::activeModalWidget() ? nullptr : janela(); },
                                [&](QWidget *) { pela_janela::tecla(janela(), Qt::Key_Escape); });
            pela_janela::tecla(d, Qt::Key_Escape);
        });
        pela_janela::clicar(local);
    });
    ASSERT_FALSE(pasta.isEmpty()) << "no file chooser opened";
    EXPECT_EQ(pasta, QDir(QDir::homePath()).absolutePath());
    EXPECT_NE(pasta, QDir(QDir::currentPath()).absolutePath());
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// ---- a file an earlier build wrote ------------------------------------------------------

// The file at the current version as an earlier build left it (later tables
// and their triggers missing, 24 states' NFC-e consultation addresses empty),
// opened by the program itself.
class ArquivoAnterior : public TelasPrograma {
protected:
    void semear() override {
        db_.reset();
        SQFLiteHelper::closeDb();
        SqlConnection arquivo(SQFLiteHelper::getPath());
        arquivo_anterior::comoArquivoAnterior(arquivo);
    }

    // Clicks the widget of that name on the current page, once it shows.
    void clicarEm(const QString &nome) {
        Guardado<QWidget> w = nullptr;
        ASSERT_TRUE(waitFor([&] { return (w = pagina()->findChild<QWidget *>(nome)) && w->isVisible(); }, 10000))
            << nome.toStdString() << " em " << nav().currentPath().toStdString();
        pela_janela::clicar(w);
    }
    // Opens the page behind that click, waits for it to settle, takes its
    // picture and goes back with Esc.
    void abrirEVoltar(const std::function<void()> &clique, const QString &nome) {
        const QString origem = nav().currentPath();
        clique();
        ASSERT_TRUE(waitFor([&] { return nav().currentPath() != origem; }, 10000)) << nome.toStdString();
        const QString rota = nav().currentPath();
        QTest::qWait(1500);  // its first load, and a dialog it would raise
        foto(pagina(), nome);
        EXPECT_EQ(nav().currentPath(), rota);
        pela_janela::tecla(janela(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return nav().currentPath() == origem; }, 10000)) << nav().currentPath().toStdString();
    }
    void itemDoHub(const QString &titulo) {
        Guardado<menu::MenuItemWidget> item = nullptr;
        ASSERT_TRUE(waitFor([&] {
            item = nullptr;
            for (auto *w : pagina()->findChildren<menu::MenuItemWidget *>())
                if (w->item().title == titulo && w->isVisible()) item = w;
            return item != nullptr;
        }, 10000));
        for (QWidget *w = item->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(item);
        QApplication::processEvents();
        pela_janela::clicar(item);
    }

};

TEST_F(ArquivoAnterior, StockDeliveryAndCataloguePagesOpenWithoutAnError) {
    foto(pagina(), QStringLiteral("dashboard"));
    clicarEm(QStringLiteral("BtnEstoque"));
    ASSERT_TRUE(waitFor([&] { return nav().currentPath().startsWith(QLatin1String("/estoque")); }));
    for (const char *lista : {"Balanço de estoque", "Notas fiscais", "Entrada manual"})
        abrirEVoltar([&] { clicarEm(QString::fromUtf8(lista)); }, QString::fromUtf8(lista).replace(u' ', u'_'));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }));

    abrirEVoltar([&] { clicarEm(QStringLiteral("BtnDelivery")); }, QStringLiteral("delivery"));

    clicarEm(QStringLiteral("BtnConfig"));
    ASSERT_TRUE(waitFor([&] { return nav().currentPath().startsWith(QLatin1String("/configuracoes")); }));
    abrirEVoltar([&] { itemDoHub(QStringLiteral("Catálogo Online")); }, QStringLiteral("catalogo_online"));

    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(logs().contains(QStringLiteral("no such table"))) << logs().toStdString();
    // Every live NFC-e row has both consultation addresses again.
    EXPECT_EQ(SQFLiteHelper::getDb()
                  ->query(QStringLiteral("SELECT COUNT(*) AS n FROM nfe_web_service WHERE modelo = '65' AND "
                                         "(endereco_qrcode = '' OR endereco_danfe = '')"))
                  .value(0)
                  .value("n")
                  .toInt(),
              0);
}

// A table gone while the program runs (nothing completes the schema then):
// the page's failure reads in Portuguese and SQLite's text waits under DETALHES.
TEST_F(ArquivoAnterior, DatabaseFailureReadsInPortugueseWithSqlitesTextUnderDetails) {
    fechaErros_.reset();
    SQFLiteHelper::getDb()->execute(QStringLiteral("DROP TABLE entrada_item"));
    SQFLiteHelper::getDb()->execute(QStringLiteral("DROP TABLE entrada"));
    QString antes, depois;
    pela_janela::quando([] { return pela_janela::aberta("ErrorDialog"); }, [&](Guardado<QWidget> d) {
        const Guardado texto = d->findChild<QLabel *>(QStringLiteral("error message"));
        antes = texto ? texto->text() : QStringLiteral("?");
        foto(d, QStringLiteral("erro_banco"));
        if (QWidget *detalhes = d->findChild<QWidget *>(QStringLiteral("Btn detalhes"))) {
            pela_janela::clicar(detalhes);
            depois = texto->text();
            foto(d, QStringLiteral("erro_banco_detalhes"));
        } else {
            depois = QStringLiteral("sem DETALHES");
        }
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("BtnOkErrorDialog")));
    });
    clicarEm(QStringLiteral("BtnEstoque"));
    ASSERT_TRUE(waitFor([&] { return nav().currentPath().startsWith(QLatin1String("/estoque")); }));
    clicarEm(QStringLiteral("Entrada manual"));
    ASSERT_TRUE(waitFor([&] { return !depois.isEmpty() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(antes.toStdString(), SQFLiteHelper::mensagemUsuario(DatabaseException(1, QStringLiteral("no such table: entrada"))).toStdString());
    EXPECT_FALSE(antes.contains(QStringLiteral("no such table")));
    EXPECT_TRUE(depois.startsWith(antes)) << depois.toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("no such table: entrada"))) << depois.toStdString();
}

// The same file with an operator: the program opens it, Ana logs in and
// sells through the window.
class ArquivoAnteriorComOperador : public ArquivoAnterior {
protected:
    void semear() override {
        ArquivoAnterior::semear();
        SqlConnection arquivo(SQFLiteHelper::getPath());
        arquivo.execute(QStringLiteral("INSERT INTO operador (id_operador, data_hora_criado, nome, login, senha, funcao) "
                                       "VALUES ('op', '2026-01-01T08:00:00.000', 'Ana', 'ana', ?, 0)"),
                        {Encrypt::encrypt(QStringLiteral("1234"))});
    }
    bool entraComSenha() const override { return true; }
};

TEST_F(ArquivoAnteriorComOperador, OperatorLogsInAndSells) {
    const Guardado<PdvPage> page = abrirCaixa();
    ASSERT_TRUE(page);
    pela_janela::digitar(janela(), QStringLiteral("7891000100103\n"));
    ASSERT_EQ(page->controller().venda.value()->itens.value().size(), 1);
    const Guardado<PdvPagamentoPage> pagamento = pagar();
    ASSERT_TRUE(pagamento) << nav().currentPath().toStdString();
    // Cash: D, the amount the dialog offers, Enter; Enter again ends the sale.
    bool valor = false;
    pela_janela::quando([] { return pela_janela::aberta("informar valor forma pagamento dialog"); }, [&](Guardado<QWidget> d) {
        valor = true;
        foto(d, QStringLiteral("anterior_valor_dinheiro"));
        pela_janela::tecla(d, Qt::Key_Return);
    });
    pela_janela::tecla(janela(), Qt::Key_D);
    ASSERT_TRUE(waitFor([&] { return valor && !QApplication::activeModalWidget(); }));
    foto(pagamento, QStringLiteral("anterior_pagamento"));
    pela_janela::tecla(janela(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return pagina() == page && !QApplication::activeModalWidget(); }, 40000))
        << nav().currentPath().toStdString();
    foto(page, QStringLiteral("anterior_venda_feita"));
    const auto venda = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT valor_total, data_hora_finalizada FROM venda"));
    ASSERT_EQ(venda.size(), 1);
    EXPECT_DOUBLE_EQ(venda[0].value("valor_total").toDouble(), 12.5);
    EXPECT_FALSE(venda[0].value("data_hora_finalizada").isNull());
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(logs().contains(QStringLiteral("no such table"))) << logs().toStdString();
}

// ---- a file the program cannot open -----------------------------------------------------

// The start opens the file once, whatever asks for it, and the daily log
// has the failure once; the start ends on the error page.
TEST(InicioSobreArquivoIlegivel, OpensOnceAndLogsTheFailureOnce) {
    ErrorDialog::setBeeper([] {});
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    ConnectivityUtils::setOnlineForTesting(true);
    ScopedBaseDir base;
    QDir::setCurrent(base.path());
    {
        QFile f(SQFLiteHelper::getPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'Z'));
    }
    // The program's own handler of what nobody caught.
    const auto anterior = ErrorZone::setHandler({});
    app_entry::installErrorZoneHandler();
    {
        FechaDialogosDeErro fechaErros;
        AppWidget widget([] { return std::make_shared<AppModule>(); });
        widget.resize(1280, 800);
        widget.show();
        ASSERT_TRUE(waitFor([&] { return widget.navigator().currentPath() == QLatin1String(PrimeirosPassosPage::kRotaErro); }, 30000))
            << widget.navigator().currentPath().toStdString();
        QTest::qWait(3000);  // the start's other loads, and the page's
        foto(&widget, QStringLiteral("arquivo_ilegivel"));
        EXPECT_EQ(logs_do_dia::entradasCom(QStringLiteral("file is not a database")), 1) << logs().toStdString();
    }
    ErrorZone::setHandler(anterior);
    SQFLiteHelper::closeDb();
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    ErrorDialog::setBeeper({});
}

}  // namespace
