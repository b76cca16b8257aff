// A whole counter sale driven by keys only, in the program's own root module
// over a real database file: the till opened in its dialog, items scanned and
// searched, the payment page, the finalisation steps, the NFC-e authorised by
// the local tax authority, the printed receipt and the drawer on a network
// printer, and the last-sale card.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/number_extensions.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "app/shared/utils/encrypt.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/tessaly/src/repositories/nfe_repository.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/components/dialog_driver.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/loja_emissora.h"
#include "tests/support/loja_linhas.h"
#include "tests/tessaly/nfe_samples.h"
#include "tests/tessaly_ws/fake_sefaz.h"
#include "tests/tessaly_ws/ws_support.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>


namespace {

QString foto(Guardado<QWidget> w, const QString &nome) {
    // Pending repaints run first and a short wait follows, so the picture shows the settled state.
    // It is taken of the whole window, even when a child widget is passed in.
    QApplication::processEvents();
    QTest::qWait(30);
    const QString caminho = pastaDeSaida() + QStringLiteral("/venda_completa_") + nome + QStringLiteral(".png");
    w->window()->grab().save(caminho);
    return caminho;
}

// Null while no such window is open, which the test also uses to wait for a dialog to close.
QWidget *janela(const char *nome) { return pela_janela::aberta(nome); }

// Runs `acao` once the window opens (inside its own event loop); gives up
// after `ms` and remembers that it did.
void quandoAbrir(const char *nome, std::function<void(QWidget *)> acao, bool *expirou = nullptr, int ms = 20000) {
    // The name is captured as a bare pointer and read later, so it must outlive the wait; the
    // string literals used here do.
    pela_janela::quando([nome] { return pela_janela::aberta(nome); }, std::move(acao), ms, expirou);
}

QString texto(QWidget *w, const QString &nome) {
    auto *l = w->findChild<QLabel *>(nome);
    // A missing label yields a marker with its name, for example "<sem Total>", so the comparison
    // fails with a readable message where a null pointer would crash.
    return l ? l->text() : QStringLiteral("<sem ") + nome + QStringLiteral(">");
}

// The receipt as readable text, the values that change from run to run
// (dates, access key, protocol and the QR code's contents) masked.
QString receiptEstavel(const QByteArray &bytes) {
    QString t = comprovante_fixtures::legivel(bytes);
    // The time part is optional and the year may have two to four digits, so "05/03/24 14:07:09"
    // and "05/03/2024" both turn into the same mask.
    t.replace(QRegularExpression(QStringLiteral("\\d{2}/\\d{2}/\\d{2,4}( \\d{2}:\\d{2}(:\\d{2})?)?")), QStringLiteral("DD/MM/AA HH:MM:SS"));
    // The access key, printed in groups over one or two lines.
    t.replace(QRegularExpression(QStringLiteral("(?m)^[ \\d]*\\d{4} \\d{4}[ \\d]*\\n[ \\d]+$")), QStringLiteral("<chave>"));
    // The 44 digit rule must come before the 15 digit one: the shorter pattern would match twice
    // inside a key, 15 and 15, and leave 14 digits that change from run to run.
    t.replace(QRegularExpression(QStringLiteral("\\d{44}")), QStringLiteral("<chave>"));
    t.replace(QRegularExpression(QStringLiteral("chNFe=[^|\\s<]*")), QStringLiteral("chNFe=<chave>"));
    t.replace(QRegularExpression(QStringLiteral("p=[0-9A-Za-z|]+")), QStringLiteral("p=<qrcode>"));
    t.replace(QRegularExpression(QStringLiteral("\\d{15}")), QStringLiteral("<protocolo>"));
    return t;
}

// Compares with the file under golden/ (ZANTREL_ATUALIZAR_GOLDEN=1 rewrites it).
void compararGolden(const QString &nome, const QByteArray &conteudo) {
    const QString caminho = QStringLiteral(ZANTREL_SOURCE_DIR "/tests/pdv_venda_completa/golden/") + nome;
    QFile f(caminho);
    // In rewrite mode the function returns without comparing anything, so such a run says nothing
    // about the receipt's correctness.
    if (qEnvironmentVariableIsSet("ZANTREL_ATUALIZAR_GOLDEN")) {
        QDir().mkpath(QFileInfo(caminho).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return;
    }
    // An ASSERT leaves this function alone; the calling test carries on after a missing file, with
    // the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    // Compared as std::string, which keeps the length and any zero bytes, so this also works for
    // raw printer commands.
    EXPECT_EQ(f.readAll().toStdString(), conteudo.toStdString()) << nome.toStdString();
}

class VendaCompleta : public ::testing::Test {
protected:
    void SetUp() override {
        loja_emissora::preparar();
        base_ = std::make_unique<ScopedBaseDir>();
        // Relative paths now lead into the temporary folder, and the "temp" folder created next
        // lands there too.
        QDir::setCurrent(base_->path());
        QDir().mkpath(QStringLiteral("temp"));
        db_ = SQFLiteHelper::getDb();
        // The shop's rows are written before the program starts, so that its start-up already
        // finds the company, the products and the local tax authority.
        semear();
        // The widget receives a function that makes the root module, not a finished module.
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        // The first-steps page runs its start-up tasks and then leaves for the
        // dashboard; the counter is opened from there, as an operator would.
        ASSERT_TRUE(testing_ui::waitFor([&] { return widget_->navigator().currentPath() != QLatin1String("/"); }, 60000))
            << widget_->navigator().currentPath().toStdString();
        // Runs after the widget is built, as it fetches its services from the injector the program
        // sets up.
        configurarNfce();
        // The dashboard left below the counter asks the cloud for a new
        // certificate and shows an error dialog when it cannot reach it; such
        // dialogs are noted and closed so that they do not stop the sale.
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
    }
    void TearDown() override {
        // Everything is undone in the opposite order: the dialog closer, the program, the database
        // handle, the database, the folder. The window must be gone before the database it works
        // on is closed.
        fechaErros_.reset();
        widget_.reset();
        db_.reset();
        SQFLiteHelper::closeDb();
        base_.reset();
        loja_emissora::encerrar();
    }

    // The shop as the back office would have left it: company, three
    // products with barcodes, the network printer with its drawer, the
    // tax authority's addresses and this device.
    void semear() {
        // An UPDATE touches existing rows only, so opening the database must already have created
        // the row in base_centralizada.
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
        ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Mercado Teste")));
        // The prices 12,50, 20,00 and 27,00 add up to the 59,50 checked through the whole test.
        // The rice is the product the test finds by name instead of by barcode.
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Mercearia"),
                                        {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5},
                                         {"cafe", "Cafe torrado 500g", "7896000000017", 20},
                                         {"arroz", "Arroz tipo 1 5kg", "", 27}}));
        // Clears any printer already configured; the one used by the test is saved later through
        // the program's services.
        db_->execute(QStringLiteral("DELETE FROM impressora_config"));
        loja_emissora::apontarSefaz(*db_, sefaz_.url(QString()));
    }

    // The NFC-e settings and the printer saved through the program's services,
    // as their screens do.
    void configurarNfce() {
        // Homologation is the reason for the confirmation dialog that the finalisation has to
        // answer. The port is that of the printer listening inside this test.
        loja_emissora::configurar(EnumAmbiente::homologacao, impressora_.port());
        // The withdrawal receipt is printed.
        auto comprovantes = modular::Modular::get<IConfigComprovantesService>();
        // Reads the stored settings, changes one flag and saves them, so the other settings keep
        // their values.
        ConfigComprovantesDto cc = comprovantes->getConfig();
        cc.habilitadoSangria = true;
        comprovantes->saveOrUpdate(cc);
    }

    int linhas(const QString &tabela, const QString &onde = QStringLiteral("1 = 1")) {
        // Table and condition are pasted into the SQL text, so they must come from the test
        // itself. An empty result turns into 0.
        return db_->query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tabela, onde)).value(0).value("n").toInt();
    }
    QVariant valor(const QString &sql) {
        const auto r = db_->query(sql);
        // Gives the first value of the first row; the queries here select a single column. With no
        // row the result is an invalid QVariant, which reads as 0 or as an empty string.
        return r.isEmpty() ? QVariant() : r.first().first();
    }

    // The two local servers are built with the fixture, before SetUp, so their address and port
    // are known when the settings are written. They also outlast TearDown, where the program shuts
    // down while they still answer.
    FakeSefaz sefaz_;
    TcpPrinter impressora_;
    std::unique_ptr<ScopedBaseDir> base_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<AppWidget> widget_;
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
};

TEST_F(VendaCompleta, DaAberturaDoCaixaAoCartaoDaUltimaVenda) {
    // ---- the counter opens on a closed till: the opening dialog ------------------------
    QString valorAbertura;
    // Set inside the dialog handlers and read after the push: the handlers run in nested event
    // loops, so the flags show that each step really took place.
    bool passosAbertura = false;
    quandoAbrir("abertura caixa dialog", [&](QWidget *d) {
        // The typed keys reach the dialog's keypad, which holds the focus.
        const Guardado<QWidget> teclado = d->findChild<NumericKeyboardWidget *>();
        ASSERT_TRUE(teclado);
        // The keypad fills in from the cents: "10000" becomes 100,00, which is compared once the
        // till is open.
        for (QChar ch : QStringLiteral("10000")) QTest::keyClick(teclado, ch.toLatin1());
        valorAbertura = texto(d, QStringLiteral("valor"));
        foto(d, QStringLiteral("01_abertura_caixa"));
        // Installed before Enter is pressed below, because that key starts the steps and their
        // window opens in a loop of its own.
        quandoAbrir("StepperLoadingDialog", [&](Guardado<QWidget> s) {
            const Guardado passos = qobject_cast<StepperLoadingDialog *>(s);
            // The steps are closed once the operation reports its end; closing earlier could leave
            // the till half opened.
            testing_ui::waitFor([&] { return passos->controller()->operacaoFinalizada.value(); }, 10000);
            passosAbertura = true;
            foto(s, QStringLiteral("02_abertura_passos"));
            passos->closeButton()->click();
        });
        QTest::keyClick(teclado, Qt::Key_Return);
    });
    EXPECT_EQ(widget_->navigator().currentPath(), QStringLiteral("/dashboard/"));
    ASSERT_TRUE(widget_->navigator().push(QStringLiteral("/pdv/")));
    const Guardado page = qobject_cast<PdvPage *>(widget_->navigator().currentPage());
    ASSERT_TRUE(page);
    // Both conditions are needed: the steps have finished and the opening dialog itself has
    // closed, so the counter is free to take keys.
    ASSERT_TRUE(testing_ui::waitFor([&] { return passosAbertura && !janela("abertura caixa dialog"); }, 20000));
    EXPECT_EQ(valorAbertura, ext::money(100));
    PdvController &c = page->controller();
    EXPECT_TRUE(c.temCaixaAberto.value());
    // Opening leaves one till without a closing date, and the opening amount is stored as a single
    // cash supply of 100.
    EXPECT_EQ(linhas(QStringLiteral("fechamento_caixa"), QStringLiteral("data_fechamento IS NULL")), 1);
    EXPECT_EQ(linhas(QStringLiteral("suprimento")), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor FROM suprimento")).toDouble(), 100);

    // ---- two products scanned and one searched ------------------------------------------
    page->setFocus();
    // Works like a barcode scanner: the digits of each code followed by Enter.
    teclar(page, QStringLiteral("7891000100103\n7896000000017\n"));
    teclar(page, QStringLiteral("arroz"));
    // Enter waits until the search has narrowed the list to the rice alone; pressed too soon, it
    // could act on an older list.
    ASSERT_TRUE(testing_ui::waitFor([&] { return c.produtosFiltrados.value().size() == 1; }));
    teclar(page, QStringLiteral("\n"));
    ASSERT_EQ(c.venda.value()->itens.value().size(), 3);
    // 12,50 + 20,00 + 27,00 = 59,50.
    EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 59.5);
    foto(page, QStringLiteral("03_itens"));

    // ---- F9: the payment page; C C 4000 D 5000 -------------------------------------------
    QTest::keyClick(page, Qt::Key_F9);
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    // The page is looked up again on every round, as it appears after the key press, and it must
    // also report that it is ready before it takes keys.
    ASSERT_TRUE(testing_ui::waitFor([&] {
        pagamento = qobject_cast<PdvPagamentoPage *>(widget_->navigator().currentPage());
        return pagamento && pagamento->pronto();
    }));
    pagamento->setFocus();
    bool escolheuCartao = false;
    quandoAbrir("tipo cartao dialog", [&](Guardado<QWidget> d) {
        foto(d, QStringLiteral("04_tipo_cartao"));
        // The key goes to the widget that holds the focus inside the dialog, or to the dialog
        // itself when none does.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d.data(), Qt::Key_C);
        escolheuCartao = true;
    });
    QTest::keyClick(pagamento, Qt::Key_C);
    // Checked right after the key press: the dialog has opened, taken its answer and closed before
    // keyClick returns. The same holds for the cash dialog further down.
    ASSERT_TRUE(escolheuCartao);
    // For the card the amount is typed on the page itself: "4000" is 40,00. Cash has a dialog of
    // its own.
    teclar(pagamento, QStringLiteral("4000"));
    // D asks the cash amount in its value dialog: "5000", Enter.
    bool valorDigitado = false;
    quandoAbrir("informar valor forma pagamento dialog", [&](QWidget *d) {
        const Guardado<QWidget> teclado = d->findChild<NumericKeyboardWidget *>();
        ASSERT_TRUE(teclado);
        for (QChar ch : QStringLiteral("5000")) QTest::keyClick(teclado, ch.toLatin1());
        foto(d, QStringLiteral("05_valor_dinheiro"));
        valorDigitado = true;
        QTest::keyClick(teclado, Qt::Key_Return);
    });
    QTest::keyClick(pagamento, Qt::Key_D);
    ASSERT_TRUE(valorDigitado);
    const auto formas = c.venda.value()->pagamento.value()->formasPagamentos();
    // The size is asserted because the next lines index the list; the order is the order of entry,
    // card first and cash second.
    ASSERT_EQ(formas.size(), 2);
    EXPECT_EQ(formas[0]->formaPagamento.value(), EnumFormaPagamento::cartaoCredito);
    EXPECT_DOUBLE_EQ(formas[0]->valor.value(), 40);
    EXPECT_EQ(formas[1]->formaPagamento.value(), EnumFormaPagamento::dinheiro);
    EXPECT_DOUBLE_EQ(formas[1]->valor.value(), 50);
    auto *troco = pagamento->findChild<QLabel *>(QStringLiteral("Troco ou falta"));
    ASSERT_TRUE(troco);
    // 40,00 by card and 50,00 in cash make 90,00; less the 59,50 due, that leaves 30,50 in change.
    EXPECT_EQ(troco->text(), ext::money(30.5));
    EXPECT_TRUE(troco->styleSheet().contains(QStringLiteral("color"))) << troco->styleSheet().toStdString();
    foto(pagamento, QStringLiteral("06_pagamento"));

    // ---- Enter: the buyer's document question (left blank), the finalisation steps ----
    bool documento = false, finalizacao = false;
    // This handler and the two after it are installed before the single Enter that starts the
    // whole chain, since no test code runs between one dialog and the next.
    quandoAbrir("InformarCpfCnpjNotaDialog", [&](Guardado<QWidget> d) {
        documento = true;
        foto(d, QStringLiteral("07_cpf_cnpj"));
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d.data(), Qt::Key_Return);
    });
    // Takes a picture and leaves the window alone: the finalisation closes it by itself. The
    // longer limit covers the dialogs that come before it.
    quandoAbrir("StepperFinalizarNegociacaoDialog", [&](QWidget *s) {
        finalizacao = true;
        foto(s, QStringLiteral("08_finalizacao"));
    }, nullptr, 40000);
    // The settings were saved in homologation: the note asks first.
    bool homologacao = false;
    quandoAbrir("DialogConfirmarHomologacao", [&](Guardado<QWidget> d) {
        homologacao = true;
        foto(d, QStringLiteral("08_homologacao"));
        QTest::keyClick(d, Qt::Key_Return);
    }, nullptr, 40000);
    QTest::keyClick(pagamento, Qt::Key_Return);
    // The sale is over when the same counter page, not a new one, is on top again.
    ASSERT_TRUE(testing_ui::waitFor([&] { return qobject_cast<PdvPage *>(widget_->navigator().currentPage()) == page; }, 40000));
    EXPECT_TRUE(documento);
    EXPECT_TRUE(finalizacao);
    EXPECT_TRUE(homologacao);

    // ---- the sale rows --------------------------------------------------------------------
    ASSERT_EQ(linhas(QStringLiteral("venda")), 1);
    EXPECT_EQ(linhas(QStringLiteral("venda_item")), 3);
    EXPECT_EQ(linhas(QStringLiteral("venda_forma_pagamento")), 2);
    EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_finalizada FROM venda")).isNull());
    // The change is stored with the sale, with the same 30,50 that the payment page showed.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_troco FROM venda")).toDouble(), 30.5);
    // One unit of each product was sold, so all three must stand at 9 in stock.
    for (const char *id : {"refri", "cafe", "arroz"})
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = '%1'").arg(QLatin1String(id))).toDouble(), 9)
            << id;

    // ---- the NFC-e: authorised, schema and signature checked ------------------------------
    const QString idNota = valor(QStringLiteral("SELECT id_nota_fiscal FROM venda")).toString();
    ASSERT_FALSE(idNota.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(idNota)).toInt(),
              int(EnumSituacaoNotaFiscal::autorizada));
    std::string problemas;
    int autorizacoes = 0;
    // Gathers the complaints from every request the local authority received, and counts the
    // authorisations: exactly one, so the note was not sent twice.
    for (const auto &r : sefaz_.requests()) {
        problemas += r.problems;
        if (r.path == "/NFeAutorizacao4") ++autorizacoes;
    }
    EXPECT_EQ(autorizacoes, 1);
    EXPECT_EQ(problemas, "") << "schema and signature as the authority checks them";
    // The stored XML is checked again by itself, so the copy kept in the database must be as valid
    // as the one that was sent.
    const QByteArray enviado = valor(QStringLiteral("SELECT xml_enviado_autorizacao FROM nota_fiscal")).toByteArray();
    ASSERT_FALSE(enviado.isEmpty());
    EXPECT_EQ(ws::schemaErrors(enviado, QStringLiteral("enviNFe_v4.00.xsd")), QString());
    EXPECT_EQ(ws::signatureErrors(enviado, QStringLiteral("infNFe")), QString());

    // ---- the receipt and the drawer on the network printer --------------------------------
    const auto trabalhos = impressora_.jobs(3, std::chrono::seconds(10));
    // Stays at -1 when no job contains the text; should several match, the last one is kept.
    int danfe = -1;
    for (int i = 0; i < int(trabalhos.size()); ++i)
        if (trabalhos[size_t(i)].contains("NFC-e")) danfe = i;
    ASSERT_GE(danfe, 0) << "no NFC-e receipt among " << trabalhos.size() << " jobs";
    compararGolden(QStringLiteral("venda_nfce_48.txt"), receiptEstavel(trabalhos[size_t(danfe)]).toLatin1());
    // Makes sure that a job follows the receipt before it is indexed; the drawer command must come
    // directly after it.
    ASSERT_GT(int(trabalhos.size()), danfe + 1) << "no drawer command after the receipt";
    // Compared byte for byte with no masking, since the command holds nothing that varies between
    // runs.
    compararGolden(QStringLiteral("gaveta.escpos"), trabalhos[size_t(danfe) + 1]);

    // ---- the last-sale card, in the counter's summary ----------------------------------------
    foto(page, QStringLiteral("09_balcao_apos_venda"));
    // The success banner risen out of the card, whole above it.
    QTest::qWait(600);
    foto(page, QStringLiteral("09_banner_sucesso"));
    EXPECT_TRUE(c.ultimaVendaVisible());
    EXPECT_TRUE(c.venda.value()->itens.value().isEmpty()) << "a new sale waits";
    auto *cartao = page->findChild<UltimaVendaWidget *>();
    ASSERT_TRUE(cartao && cartao->isVisible());
    UltimaVendaWidget &card = *cartao;
    // The card repeats the sums of the payment: 59,50 due, 90,00 paid, 30,50 back.
    EXPECT_EQ(texto(&card, QStringLiteral("Total")), ext::money(59.5));
    EXPECT_EQ(texto(&card, QStringLiteral("Pago")), ext::money(90));
    EXPECT_EQ(texto(&card, QStringLiteral("Troco")), ext::money(30.5));
    foto(&card, QStringLiteral("10_ultima_venda"));

    // ---- a second copy from the card: the NFC-e ticked in the reprint dialog -------------
    const size_t antesReimpressao = impressora_.jobs(0, std::chrono::milliseconds(0)).size();
    QStringList oferecidos;
    quandoAbrir("ImpressaoComprovantesDialog", [&](Guardado<QWidget> d) {
        for (auto *m : d->findChildren<QCheckBox *>()) oferecidos << m->text();
        // The click lands near the left edge, on the box itself, because a click at the centre of
        // a wide row may miss the part that reacts.
        for (auto *m : d->findChildren<QCheckBox *>())
            if (m->text() == QStringLiteral("NFC-e")) QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(8, m->height() / 2));
        foto(d, QStringLiteral("11_reimpressao"));
        for (auto *b : d->findChildren<QPushButton *>())
            if (b->text().compare(QStringLiteral("IMPRIMIR"), Qt::CaseInsensitive) == 0) QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::mouseClick(card.findChild<QToolButton *>(QStringLiteral("Imprimir")), Qt::LeftButton);
    const auto depois = impressora_.jobs(antesReimpressao + 1, std::chrono::seconds(10));
    // Compared as a whole list, so the reprint dialog may offer nothing else and must keep this
    // order.
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("Selecionar todos"), QStringLiteral("NFC-e"), QStringLiteral("Venda não fiscal")}));
    ASSERT_GT(depois.size(), antesReimpressao) << "the reprint reached no printer";
    const QByteArray segundaVia = depois[antesReimpressao];
    EXPECT_TRUE(segundaVia.contains("NFC-e"));
    // Both sides are masked the same way; what remains, the items and sums included, must be
    // identical.
    EXPECT_EQ(receiptEstavel(segundaVia), receiptEstavel(trabalhos[size_t(danfe)])) << "the second copy is the same receipt";

    // ---- shared to a folder: the DANFE as a PDF, read back with pdftotext -----------------
    QTemporaryDir pasta;
    QStringList propostos;
    // Takes the place of the system's save dialog, which a test cannot operate: it notes the
    // proposed name and answers with a path in the temporary folder.
    SharePluginFilePicker::setSaveDialogForTesting([&](QWidget *, const QString &proposto) -> std::optional<QString> {
        propostos << proposto;
        return pasta.filePath(proposto);
    });
    bool escolheuModo = false, ofereceuAbrir = false;
    quandoAbrir("BottomSheetDialog", [&](Guardado<QWidget> d) {
        escolheuModo = true;
        foto(d, QStringLiteral("12_compartilhar"));
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("share so")), Qt::LeftButton);
    });
    quandoAbrir("ConfirmDialog", [&](QWidget *d) {
        ofereceuAbrir = true;
        // Answers the offer with FECHAR, so that no outside program is started for the file.
        for (auto *b : d->findChildren<QPushButton *>())
            if (b->text().compare(QStringLiteral("FECHAR"), Qt::CaseInsensitive) == 0) b->click();
    });
    QTest::mouseClick(card.findChild<QToolButton *>(QStringLiteral("Compartilhar")), Qt::LeftButton);
    // Removed at once, because the function refers to local variables of this test and must not be
    // called after they are gone.
    SharePluginFilePicker::setSaveDialogForTesting({});
    EXPECT_TRUE(escolheuModo);
    EXPECT_TRUE(ofereceuAbrir);
    ASSERT_EQ(propostos.size(), 1);
    QString arquivo = pasta.filePath(propostos[0]);
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    QStringList pdfs;
    // The result may be a single PDF or a zip with several, and both end up as a list of PDF
    // paths. The -o option makes unzip overwrite without asking, as a question would block the
    // test.
    if (arquivo.endsWith(QStringLiteral(".zip"))) {
        QProcess unzip;
        unzip.setWorkingDirectory(pasta.path());
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), arquivo});
        ASSERT_TRUE(unzip.waitForFinished(20000));
        for (const auto &f : QDir(pasta.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) pdfs << f.absoluteFilePath();
    } else {
        pdfs << arquivo;
    }
    ASSERT_FALSE(pdfs.isEmpty()) << "no PDF in " << arquivo.toStdString();
    QString textoPdf;
    for (const QString &pdf : pdfs) {
        QProcess pdftotext;
        // The final "-" sends the text to standard output, where it is read below. The tool has to
        // be installed: if it cannot start, waitForFinished returns false and the assertion stops
        // the test.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(20000));
        textoPdf += QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Mercado Teste"))) << textoPdf.toStdString();
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("NFC-e"))) << textoPdf.toStdString();
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Refrigerante cola 2L"))) << textoPdf.toStdString();

    // ---- "Sangria" from the side menu: 20,00 taken out, stored and printed -----------------
    const size_t antesSangria = impressora_.jobs(0, std::chrono::milliseconds(0)).size();
    QTest::mouseClick(page->botaoMenu(), Qt::LeftButton);
    ASSERT_TRUE(testing_ui::waitFor([&] { return page->menuLateral() != nullptr; }));
    foto(page, QStringLiteral("13_menu_lateral"));
    const Guardado<QWidget> linhaSangria = page->menuLateral()->linha(QStringLiteral("Sangria"));
    ASSERT_TRUE(linhaSangria);
    bool sangriaDigitada = false, observacao = false;
    quandoAbrir("SangriaSuprimentoDialog", [&](Guardado<QWidget> d) {
        QWidget *teclado = d->findChild<NumericKeyboardWidget *>();
        // "2000" is 20,00, again counted from the cents. The keys go to the dialog when it has no
        // keypad.
        for (QChar ch : QStringLiteral("2000")) QTest::keyClick(teclado ? teclado : d.data(), ch.toLatin1());
        sangriaDigitada = true;
        foto(d, QStringLiteral("14_sangria"));
        // Installed before the confirm button is clicked, as that click brings up the question for
        // a remark.
        quandoAbrir("ObservationDialog", [&](QWidget *o) {
            observacao = true;
            for (auto *b : o->findChildren<QPushButton *>())
                if (b->text().compare(QStringLiteral("CONFIRMAR"), Qt::CaseInsensitive) == 0) b->click();
        }, nullptr, 5000);
        d->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->click();
    });
    quandoAbrir("StepperLoadingDialog", [&](QWidget *s) {
        const Guardado passos = qobject_cast<StepperLoadingDialog *>(s);
        // These steps may also close by themselves, so the wait ends in either case and the button
        // is clicked just when the window is still there.
        testing_ui::waitFor([&] { return passos->controller()->operacaoFinalizada.value() || !passos->isVisible(); }, 10000);
        if (passos->isVisible()) passos->closeButton()->click();
    }, nullptr, 10000);
    QTest::mouseClick(linhaSangria, Qt::LeftButton, {}, linhaSangria->rect().center());
    // Waits for the stored row instead of a window, so the checks below start from a withdrawal
    // that is really saved.
    ASSERT_TRUE(testing_ui::waitFor([&] { return linhas(QStringLiteral("sangria")) == 1; }, 20000));
    EXPECT_TRUE(sangriaDigitada);
    EXPECT_TRUE(observacao);
    // Compared without its sign, so an amount stored as -20 passes as well as 20.
    EXPECT_DOUBLE_EQ(qAbs(valor(QStringLiteral("SELECT valor FROM sangria")).toDouble()), 20);
    // The drawer opens, then the withdrawal receipt prints.
    const auto comSangria = impressora_.jobs(antesSangria + 2, std::chrono::seconds(10));
    QString recibo;
    // Searches the new jobs alone for the withdrawal's text, so neither the sale's receipt nor its
    // second copy can be mistaken for it.
    for (size_t i = antesSangria; i < comSangria.size(); ++i)
        if (comprovante_fixtures::legivel(comSangria[i]).contains(QStringLiteral("SANGRIA"), Qt::CaseInsensitive))
            recibo = comprovante_fixtures::legivel(comSangria[i]);
    EXPECT_FALSE(recibo.isEmpty()) << "no withdrawal receipt among " << comSangria.size() - antesSangria << " new jobs";
    EXPECT_TRUE(recibo.contains(QStringLiteral("20,00"))) << recibo.toStdString();
    // Error dialogs closed along the way are tolerated, as long as none of them speaks of the
    // till.
    for (const QString &e : fechaErros_->erros()) EXPECT_FALSE(e.contains(QStringLiteral("caixa"), Qt::CaseInsensitive)) << e.toStdString();

    // ---- the sale's summary, as the sales list opens it: its NFC-e number and series ---------
    const QString idVenda = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL")).toString();
    // Joined in SQL as the page is expected to show it: number 12 of series 1 reads "12/1". Model
    // 65 is the NFC-e.
    const QString numeroSerie = valor(QStringLiteral("SELECT numero || '/' || serie FROM nota_fiscal WHERE modelo = '65'")).toString();
    ASSERT_FALSE(idVenda.isEmpty());
    ASSERT_TRUE(widget_->navigator().push(QStringLiteral("/pdv/pdv_venda_resumo"),
                                          QVariantMap{{QStringLiteral("idVenda"), idVenda}}));
    Guardado<QLabel> numeroNFCe = nullptr;
    // The page fills in after it opens, so page and label are both looked up anew on each round
    // until the label exists.
    ASSERT_TRUE(testing_ui::waitFor([&] {
        QWidget *atual = widget_->navigator().currentPage();
        numeroNFCe = atual ? atual->findChild<QLabel *>(QStringLiteral("NFC-e numero")) : nullptr;
        return numeroNFCe != nullptr;
    }, 10000)) << widget_->navigator().currentPath().toStdString();
    EXPECT_EQ(numeroNFCe->text(), numeroSerie);
    foto(widget_->navigator().currentPage(), QStringLiteral("15_resumo_venda"));
}

}  // namespace
