// The stock menu and the purchase-invoice list inside the program's own root
// module, reached from the dashboard's "Estoque" tile and driven by the
// pointer through the window; every screen is grabbed and looked at.
#include "app/app_controller.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/estoque/estoque_controller.h"
#include "app/modules/estoque/pages/estoque_page.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_busca_page.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/components/produto_nota_fiscal_widget.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/pages/produtos_nota_fiscal_page.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_pages.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/pages/nota_fiscal_compra_page.h"
#include "tests/nota_compra/telas_nota_compra.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/tessaly_ws/fake_sefaz.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/tessaly/src/repositories/nfe_repository.h"
#include "app/shared/utils/certificado_digital_utils.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/support/nfce_emissao.h"
#include "tests/support/guardado.h"
#include "app/shared/extensions/string_extensions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <cmath>
#include <map>

using namespace relatorios_teste;
using namespace nota_compra_telas;

namespace {

// Reads the error dialog that opens next and the one under its "DETALHES",
// then closes both; `nome` names their screenshots.
void lerErroEDetalhes(QString &mensagem, QString &detalhes, const QString &nome) {
    // The two strings are filled after this function has returned, while the dialogs run, so the
    // caller's variables must outlive both dialogs; `nome` is captured by value for the same
    // reason. Callers wait until `detalhes` has text and the ErrorDialog is gone, because the
    // details are read while the error dialog is still open underneath.
    pela_janela::quando([] { return pela_janela::aberta("ErrorDialog"); }, [&mensagem, &detalhes, nome](Guardado<QWidget> erro) {
        QTest::qWait(50);
        screenshot::save(erro, testOutputDir() + QStringLiteral("/nota_compra_") + nome + QStringLiteral("_erro.png"));
        mensagem = textos(erro);
        // The details dialog is recognised as whatever modal widget is active other than `erro`.
        // Without that exclusion the error dialog, itself modal, would match at once and its own
        // text would be read as the details.
        pela_janela::quando([erro]() -> QWidget * {
            QWidget *w = QApplication::activeModalWidget();
            return w && w != erro ? w : nullptr;
        }, [&detalhes, erro, nome](Guardado<QWidget> d) {
            QTest::qWait(50);
            screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_") + nome + QStringLiteral("_detalhes.png"));
            detalhes = textos(d);
            // Escape goes to the inner dialog first and to the outer one 50 ms later, so that the
            // inner one can finish closing before the outer gets its key. `erro` is also the
            // timer's context object, so Qt drops the call if that dialog has already been
            // destroyed.
            pela_janela::tecla(d, Qt::Key_Escape);
            QTimer::singleShot(50, erro, [erro] { pela_janela::tecla(erro, Qt::Key_Escape); });
        });
        // Clicked last, once the wait for the details dialog is in place; the handler above must
        // already be registered when that dialog appears.
        pela_janela::clicar(erro->findChild<QWidget *>(QStringLiteral("detalhes")));
    });
}

// Walks from the menu into each of its three entries and back with Escape, checking the route
// after each step as well as the page type. The route and the page are separate facts: a page
// could be shown under a wrong path, and going back depends on the path.
TEST_F(TelasNotaCompra, TheEstoqueTileOpensTheMenuAndItsEntries) {
    const Guardado<EstoquePage> menu = abrirMenu();
    ASSERT_TRUE(menu) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/"));
    // Kept from the first visit so it can be compared with the controller of the menu reached
    // after going back.
    const auto controller = menu->controller();
    QImage shot = foto(QStringLiteral("menu"));
    for (const QString &t : {QStringLiteral("Estoque"), QStringLiteral("Balanço de estoque"), QStringLiteral("Notas fiscais"),
                             QStringLiteral("Entrada manual")})
        EXPECT_TRUE(screenshot::textDrawn(janela(), shot, t)) << t.toStdString();

    // The tiles are found by their object name, which is the same text as the label drawn on them,
    // so renaming one breaks this lookup even where the screen still looks right.
    pela_janela::clicar(menu->findChild<QWidget *>(QStringLiteral("Entrada manual")));
    ASSERT_TRUE(pagina<EntradaManualBuscaPage>());
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/entrada/entrada_manual/"));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    Guardado<EstoquePage> devolta = pagina<EstoquePage>();
    ASSERT_TRUE(devolta);
    // The menu page is fetched again after Escape, and the widget itself may be a new one; what
    // has to survive the trip into a submodule is the controller.
    EXPECT_EQ(devolta->controller(), controller) << "one controller while the stock module stays open";

    pela_janela::clicar(devolta->findChild<QWidget *>(QStringLiteral("Notas fiscais")));
    const Guardado<NotaFiscalCompraPage> notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/nota_fiscal_compra"));
    // The empty-list message is checked once loading has ended. Grabbing the window earlier could
    // show the loading state and fail for a reason unrelated to the message.
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    shot = foto(QStringLiteral("lista_vazia"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Nenhuma nota encontrada.")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Importar XML")));

    // The count's list, and its add button opening a new count inside its module.
    pela_janela::tecla(janela(), Qt::Key_Escape);
    devolta = pagina<EstoquePage>();
    ASSERT_TRUE(devolta);
    pela_janela::clicar(devolta->findChild<QWidget *>(QStringLiteral("Balanço de estoque")));
    const Guardado<BalancoEstoqueBuscaPage> balancos = pagina<BalancoEstoqueBuscaPage>();
    ASSERT_TRUE(balancos) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/balanco_estoque/"));
    foto(QStringLiteral("balancos"));
    pela_janela::clicar(balancos->findChild<QWidget *>(QStringLiteral("btn adicionar")));
    EXPECT_TRUE(pagina<BalancoEstoqueCadastroPage>()) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/balanco_estoque/adicionar"));
    foto(QStringLiteral("balanco_novo"));
    // Any error dialog collected along the way fails the test here, with its text printed. Without
    // this check a screen could open correctly, report an error and still pass, since none of the
    // steps above look for one.
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// The countdown is driven by the test's own clock `agora_`, not by real time. The next query is
// set 29 * 60 + 58 = 1798 seconds ahead, which the button has to show as 29:58; the clock stands
// still until the test moves it, so the exact text can be waited for.
TEST_F(TelasNotaCompra, TheQueryButtonCountsDownOnTheDfeClockThenOpens) {
    proximaConsultaEm(29 * 60 + 58);
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    // The same button serves as countdown and as action: its text and enabled state change while
    // the widget stays, so one pointer is enough for the whole test.
    const Guardado<QPushButton> sefaz = notas->botaoImportarSefaz();
    ASSERT_TRUE(sefaz->isVisible()) << "a company with a CNPJ may query";
    ASSERT_TRUE(esperar([&] { return sefaz->text() == QStringLiteral("29:58 restantes"); }, 5000)) << sefaz->text().toStdString();
    EXPECT_FALSE(sefaz->isEnabled());
    QImage shot = foto(QStringLiteral("contagem"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("29:58 restantes")));
    // The click goes through the window like a user's, so it tests the disabled state itself and
    // not just the flag: no loading dialog may follow.
    pela_janela::clicar(sefaz);
    EXPECT_FALSE(pela_janela::aberta("LoadingDialog")) << "a disabled button starts nothing";

    // Moves the clock 1800 seconds, 2 more than the 1798 that were left, so the deadline is
    // clearly past and not met exactly. The page notices by its own ticker, hence the wait for the
    // label and not an immediate check.
    agora_ = agora_.addSecs(30 * 60);
    ASSERT_TRUE(esperar([&] { return sefaz->text() == QStringLiteral("Importar da Sefaz"); }, 5000));
    EXPECT_TRUE(sefaz->isEnabled());
    EXPECT_FALSE(notas->controller().countdownAtivo()) << "the ticker stops once the query is allowed";
    shot = foto(QStringLiteral("pode_consultar"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Importar da Sefaz")));
}

// A CPF has 11 digits where a CNPJ has 14, and the page decides from that number whether to offer
// the query. The changed company is assigned back to `dadosEmpresa` before the page is opened, so
// the page sees the CPF from its first build.
TEST_F(TelasNotaCompra, ACompanyWithACpfSeesOnlyTheXmlImport) {
    auto app = modular::Modular::get<AppController>();
    auto empresa = app->dadosEmpresa.value();
    ASSERT_TRUE(empresa);
    empresa->cpfCnpj = QStringLiteral("12345678909");
    app->dadosEmpresa = empresa;
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    // Both buttons exist in either case; the query button is hidden, not missing, so the test asks
    // for visibility and may call both accessors without a null check.
    EXPECT_TRUE(notas->botaoImportarXml()->isVisible());
    EXPECT_FALSE(notas->botaoImportarSefaz()->isVisible());
    const QImage shot = foto(QStringLiteral("cpf"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Importar XML")));
}

// Three imports run one after another on the same open page: a good note, a bare NFe and a note
// with an impossible total. The two refusals come after the good one so that the list and the
// table can be shown to stay at exactly one note.
TEST_F(TelasNotaCompra, AnImportedNoteIsListedAndABareNoteShowsItsReasonUnderDetails) {
    QTemporaryDir pasta;
    const QString nota = pasta.filePath(QStringLiteral("nota.xml"));
    nota_compra::gravar(nota, nota_compra::documentoAssinado(pasta.path()));
    QString escolhido = nota;
    // The picker reads `escolhido` by reference, so the later imports choose another file just by
    // assigning a new path, without installing another picker.
    NotaFiscalCompraModule::setEscolherArquivoXmlForTesting([&escolhido]() -> std::optional<QString> { return escolhido; });
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));

    QString sucesso;
    // Registered before the import button is clicked, since the dialog opens in the course of that
    // click's work. Its text is copied into `sucesso` while the dialog is alive and checked after
    // it has closed.
    pela_janela::quando([] { return pela_janela::aberta("XmlImportadoDialog"); }, [&](Guardado<QWidget> d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_xml_importado.png"));
        sucesso = textos(d);
        // The button is matched by its text without regard to case, as the label may be drawn in
        // capitals. The handler returns right after the click: closing the dialog may destroy the
        // buttons the loop is still walking over.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) return pela_janela::clicar(b);
    });
    pela_janela::clicar(notas->botaoImportarXml());
    // The row count is the signal that the import has finished and the list has been reloaded; the
    // dialog's text is checked after it because by then the handler has run.
    ASSERT_TRUE(esperar([&] { return notas->linhas().size() == 1; }));
    EXPECT_TRUE(sucesso.contains(QStringLiteral("XML importado com sucesso!"))) << sucesso.toStdString();
    EXPECT_TRUE(sucesso.contains(QStringLiteral("FAZER ENTRADA"), Qt::CaseInsensitive));
    QImage shot = foto(QStringLiteral("lista_importada"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("DISTRIBEX")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Entrada pendente")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("NF-e Núm/Série: 98765/1")));

    // A bare NFe: the error names the import, its reason waits under DETALHES.
    erros_.reset();
    // Cuts the signed file down to the text from "<NFe " through "</NFe>"; the 6 is the length of
    // that closing tag, which `left` has to include. What wrapped the element in the file is lost,
    // and with it what the importer needs, so it answers that the version is not informed.
    QByteArray nfe = nota_compra::ler(nota);
    nfe = nfe.mid(nfe.indexOf("<NFe "));
    nfe = nfe.left(nfe.indexOf("</NFe>") + 6);
    escolhido = pasta.filePath(QStringLiteral("nfe.xml"));
    nota_compra::gravar(escolhido, nfe);
    QString mensagem, detalhes;
    lerErroEDetalhes(mensagem, detalhes, QStringLiteral("xml"));
    pela_janela::clicar(notas->botaoImportarXml());
    // Both conditions are needed: `detalhes` gets its text while the error dialog is still open,
    // and the next click on the page would not reach it under a modal dialog.
    ASSERT_TRUE(esperar([&] { return !detalhes.isEmpty() && !pela_janela::aberta("ErrorDialog"); }));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Não foi possível importar o XML."))) << mensagem.toStdString();
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Versão não informada."))) << detalhes.toStdString();
    EXPECT_EQ(notas->linhas().size(), 1);

    // A total no invoice can carry: refused in Portuguese, nothing listed or stored.
    erros_.reset();
    // The note has a key of its own, 98766 where the listed one is 98765, so the refusal cannot
    // come from a duplicate. `trocas` replaces text in the generated XML, here the total. 1e308
    // still fits a double, whose limit is about 1.8e308, so it parses as a finite number and has
    // to be refused by a range check.
    nota_compra::Nota enorme{nota_compra::chave(98766)};
    enorme.trocas = {{QStringLiteral("<vNF>1227.10</vNF>"), QStringLiteral("<vNF>1e308</vNF>")}};
    escolhido = pasta.filePath(QStringLiteral("total.xml"));
    nota_compra::gravar(escolhido, nota_compra::documentoAssinado(pasta.path(), enorme));
    // Emptied because the wait below ends as soon as `detalhes` has text: the previous dialog's
    // details would satisfy it before the new dialog had opened.
    mensagem.clear();
    detalhes.clear();
    lerErroEDetalhes(mensagem, detalhes, QStringLiteral("total"));
    pela_janela::clicar(notas->botaoImportarXml());
    ASSERT_TRUE(esperar([&] { return !detalhes.isEmpty() && !pela_janela::aberta("ErrorDialog"); }));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Não foi possível importar o XML."))) << mensagem.toStdString();
    EXPECT_TRUE(detalhes.contains(QStringLiteral("O total da nota fiscal traz um número inválido ou fora do limite em vNF: 1e308.")))
        << detalhes.toStdString();
    // The list and the table are checked separately, since a note stored but hidden by the list's
    // filter would pass the first check alone. The SQL has no filter on deleted rows, so a note
    // stored and then removed would count too.
    EXPECT_EQ(notas->linhas().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_compra")), 1);
}

// The whole way of an invoice into stock on the wide layout: the barcode
// links one item by itself, its received quantity becomes the supplier's
// factor, the other item is registered from the form, and the cost review
// finishes the entry.
TEST_F(TelasNotaCompra, AnInvoiceIsLinkedItemByItemAndFinishedIntoStock) {
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    const Guardado<ProdutosNotaFiscalPage> itens = importarEFazerEntrada(notas);
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/nota_fiscal_compra/entrada/entrada_nota_fiscal_compra/"));
    ASSERT_TRUE(itens->layoutLargo()) << "a window wider than 700";
    const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    // A snapshot of the texts of each row, taken once; later checks call `textos()` again, because
    // this copy does not follow the list.
    auto linhas = lista->textos();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("Refrigerante cola 2L"))) << linhas[0].join('|').toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("Cód. barras: 7891000100103")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("BISCOITO NOVO"))) << linhas[1].join('|').toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("Cód. barras: Não informado")));
    // This button is the gate to the cost review: it stays disabled while an item has no product.
    // Here the first item is linked by its barcode and the second has none, so one open item is
    // enough to hold it.
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled()) << "an item without product";

    // The first item is selected: linked, only its quantity may change.
    Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();
    ASSERT_TRUE(form);
    // A linked item can be recognised by two signs in the form: the button to unlink it is shown,
    // and the product's description can no longer be edited, as it belongs to the registered
    // product and not to the invoice line.
    EXPECT_TRUE(form->botaoDesvincular()->isVisible());
    EXPECT_FALSE(form->descricao()->edit()->isEnabled());
    EXPECT_EQ(form->quantidade()->text(), QStringLiteral("2"));
    QImage shot = foto(QStringLiteral("itens_largo"));
    for (const QString &t : {QStringLiteral("Produtos"), QStringLiteral("Gerência de custos"), QStringLiteral("Desvincular produto"),
                             QStringLiteral("Qtd. recebida")})
        EXPECT_TRUE(screenshot::textDrawn(janela(), shot, t)) << t.toStdString();

    // 2 boxes come in as 24 units: the factor 12 is stored, the cost is 40.00 / 24.
    pela_janela::clicar(form->quantidade()->edit());
    // Ctrl+A selects the 2 already in the field so that typing replaces it; without it the digits
    // would be added to the old ones.
    QTest::keyClick(form->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
    pela_janela::digitar(form->quantidade()->edit(), QStringLiteral("24"));
    // The save button doubles as the sign of an unsaved edit: it appears when the quantity differs
    // from the stored one and vanishes when the save is done. Waiting for it to vanish is what
    // makes the SQL below read the saved row.
    ASSERT_TRUE(esperar([&] { return form->botaoSalvar()->isVisible(); }));
    EXPECT_FALSE(itens->botaoExcluir()->isEnabled()) << "editing holds the page";
    pela_janela::clicar(form->botaoSalvar());
    ASSERT_TRUE(esperar([&] { return !form->botaoSalvar()->isVisible(); }));
    // The factor is units received per unit invoiced: 24 / 2 = 12. It is kept in the supplier's
    // link, so it can serve a later note of the same supplier.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT quantidade_produto FROM produto_fornecedor WHERE id_produto = 'refri'")), 12);
    const auto refri = itens->controller().entrada.value()->itens.value().first();
    EXPECT_DOUBLE_EQ(refri->quantidade.value(), 24);
    // 40.00 / 24 is 1.6666..., and the expected 1.66 shows that the cost is cut at cents; rounding
    // would give 1.67.
    EXPECT_DOUBLE_EQ(refri->precoCusto.value(), 1.66);

    // The second item: the choice, then a product registered from it.
    pela_janela::clicar(lista->linhas().value(1));
    // The form is asked for anew in each round of the wait and then stored again in `form`, since
    // selecting another row may replace the form widget. A pointer kept from the first item could
    // show that item or nothing.
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));
    form = itens->formulario();
    shot = foto(QStringLiteral("escolha"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Escolha uma opção:")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Cadastrar produto")));
    pela_janela::clicar(form->botaoCadastrar());
    // Choosing to register switches the form from the choice to its fields. Waiting for the option
    // and for a visible field avoids reading texts before the fields are laid out.
    ASSERT_TRUE(esperar([&] { return form->opcao() == ProdutoNotaFiscalWidget::Opcao::cadastrar && form->descricao()->isVisible(); }));
    EXPECT_EQ(form->descricao()->text(), QStringLiteral("BISCOITO NOVO"));
    EXPECT_EQ(form->grupo()->text(), QStringLiteral("Mercearia")) << "the only group";
    EXPECT_EQ(form->subgrupo()->text(), QStringLiteral("Geral")) << "its only subgroup";
    EXPECT_EQ(form->unidade()->text(), QStringLiteral("UN")) << "the invoice's unit";
    // The invoice's quantity of the second line is offered as it stands, since the unit is the
    // invoice's own and there is nothing to convert.
    EXPECT_EQ(form->quantidade()->text(), QStringLiteral("3"));
    EXPECT_TRUE(form->descricao()->edit()->isEnabled());
    // Opening the registration is not enough to release the cost review; the item gets its product
    // when the form is saved, a few lines below.
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled());
    foto(QStringLiteral("cadastro"));
    pela_janela::clicar(form->botaoSalvar());
    // The enabled button is used as the sign that the save is complete, since it needs the new
    // product to be linked to the item. After that the SQL can count the product.
    ASSERT_TRUE(esperar([&] { return lista->botaoGerenciaCustos()->isEnabled(); })) << "every item has its product";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM produto WHERE descricao = 'BISCOITO NOVO'")), 1);
    EXPECT_TRUE(form->botaoDesvincular()->isVisible());
    shot = foto(QStringLiteral("vinculados"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Qtd. produto: 24 UN")));

    // The cost review finishes the entry; the list shows it done.
    ASSERT_TRUE(finalizarEntradaDaNota(lista, QStringLiteral("gerencia_custo"))) << nav().currentPath().toStdString();
    // The product `refri` starts with 10 in stock, so the 24 units make 34; entering the invoice's
    // 2 would give 12. The registered product had no stock before, so its stock is just the 3 of
    // the invoice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrada WHERE data_hora_deletado IS NULL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'refri'")), 10 + 24);
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE descricao = 'BISCOITO NOVO'")), 3);
    foto(QStringLiteral("entrada_realizada"));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// A note of twelve items: the barcode links the first, the other eleven are
// linked one after another to products picked in the product search, four of
// them to one product and two each to two others; the cost review then
// enters it. Each product gets the sum of its items and the highest cost
// among them.
TEST_F(TelasNotaCompra, TwelveItemsLinkedOneAfterAnotherSomeToOneProductAreEnteredIntoStock) {
    struct Item {
        QString produto, titulo;  // the product picked for the item
        int qtd;
        // The total of the line, not the price of one unit: 50 for 4 of `cafe` means a unit cost
        // of 12.50.
        double valor;
    };
    // The two lines the generated note already has, with their quantities and totals repeated here
    // for the expected values. The first links itself by barcode; the second, called BISCOITO NOVO
    // on the note, is linked to `arroz` to show that the item's text does not bind the product.
    const Item refri{QStringLiteral("refri"), QStringLiteral("Refrigerante cola 2L"), 2, 40};
    const Item biscoito{QStringLiteral("arroz"), QStringLiteral("Arroz branco 5kg"), 3, 9};
    // With `biscoito` above, `arroz` is picked four times, `cafe` and `acucar` twice each, the
    // others once. Items of one product are spread over the note and not adjacent, so a link that
    // affected its neighbours or the product's other items would show.
    const std::vector<Item> outros = {
        {QStringLiteral("cafe"), QStringLiteral("Café torrado 500g"), 4, 50},
        {QStringLiteral("arroz"), QStringLiteral("Arroz branco 5kg"), 5, 20},
        {QStringLiteral("acucar"), QStringLiteral("Açúcar cristal 1kg"), 6, 25},
        {QStringLiteral("arroz"), QStringLiteral("Arroz branco 5kg"), 7, 31.5},
        {QStringLiteral("banana"), QStringLiteral("banana prata"), 8, 16},
        {QStringLiteral("cafe"), QStringLiteral("Café torrado 500g"), 9, 100},
        {QStringLiteral("oleo"), QStringLiteral("Óleo de soja 900ml"), 10, 70},
        {QStringLiteral("sal"), QStringLiteral("Sal refinado 1kg"), 11, 22},
        {QStringLiteral("arroz"), QStringLiteral("Arroz branco 5kg"), 12, 10},
        {QStringLiteral("acucar"), QStringLiteral("Açúcar cristal 1kg"), 13, 39},
    };
    std::vector<QString> dets;
    for (size_t i = 0; i < outros.size(); ++i) {
        const int n = int(i) + 3;
        const QString q = QString::number(outros[i].qtd) + QStringLiteral(".0000");
        dets.push_back(nota_compra::det(n, QStringLiteral("C%1").arg(n), QStringLiteral("SEM GTIN"), QStringLiteral("UN"), q,
                                        QStringLiteral("UN"), q, QString::number(outros[i].valor, 'f', 2),
                                        QStringLiteral("ITEM %1 DO FORNECEDOR").arg(n)));
    }
    std::vector<Item> todos{refri, biscoito};
    todos.insert(todos.end(), outros.begin(), outros.end());
    // Stock before the entry, by product. A product that occurs several times is read again with
    // the same result, as nothing has been entered yet. COALESCE turns a product without a stock
    // value into 0.
    std::map<QString, double> antes;
    for (const Item &i : todos)
        antes[i.produto] = scalar(QStringLiteral("SELECT COALESCE(qtd_estoque, 0) FROM produto WHERE id_produto = '%1'").arg(i.produto));

    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    const Guardado<ProdutosNotaFiscalPage> itens = importarEFazerEntrada(notas, dets);
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    ASSERT_TRUE(itens->layoutLargo());
    const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    ASSERT_EQ(lista->linhas().size(), 12);
    // The list scrolls because twelve rows need not fit in the window. The clicks go to a position
    // on screen, so a row has to be brought into view before it is clicked.
    const Guardado rolagem = lista->findChild<QScrollArea *>(QStringLiteral("lista itens"));
    ASSERT_TRUE(rolagem);

    // Starts at 1 because item 0 is already linked by its barcode and offers no choice. `n` is an
    // index; the names and messages use n + 1, the item's number on the note.
    for (int n = 1; n < 12; ++n) {
        SCOPED_TRACE(::testing::Message() << "item " << n + 1);
        const Item &item = todos[size_t(n)];
        // The list may be built again after each link, so the test waits for all twelve rows and
        // takes the row pointer afresh in each round.
        ASSERT_TRUE(esperar([&] { return lista->linhas().size() == 12; }));
        QWidget *linha = lista->linhas().value(n);
        rolagem->ensureWidgetVisible(linha);
        pela_janela::clicar(linha);
        // The choice being shown is not proof enough, since the form could still belong to another
        // open item. The selected item has to be the one at index `n` before the search is opened,
        // or the product would be linked to the wrong line.
        ASSERT_TRUE(esperar([&] {
            return itens->formulario() && itens->formulario()->mostraEscolha() && itens->controller().entradaItemSelected.value() ==
                                                                                      itens->controller().entrada.value()->itens.value()[n];
        }));
        pela_janela::clicar(itens->formulario()->botaoSelecionar());
        ASSERT_TRUE(escolherNaBusca(item.titulo, QStringLiteral("busca_item_%1").arg(n + 1))) << nav().currentPath().toStdString();
        ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
        // The product's title appearing in the row shows that the search's answer reached this
        // item; the next round starts from that state.
        ASSERT_TRUE(esperar([&] { return lista->textos().value(n).join('|').contains(item.titulo); }))
            << lista->textos().value(n).join('|').toStdString();
    }
    ASSERT_TRUE(esperar([&] { return lista->botaoGerenciaCustos()->isEnabled(); })) << "every item has its product";
    foto(QStringLiteral("doze_vinculados"));

    ASSERT_TRUE(finalizarEntradaDaNota(lista, QStringLiteral("doze_gerencia_custo"))) << nav().currentPath().toStdString();

    // Each item entered its invoice quantity at its line cost per unit, cut at cents.
    std::map<QString, double> entrou, custo;
    // Builds the expected result from the same table. For `arroz` the quantities add to 3 + 5 + 7
    // + 12 = 27 and the unit costs are 3.00, 4.00, 4.50 and 0.83 (10 / 12 cut), of which 4.50
    // stays. The 1e-9 keeps a quotient that lies a hair under a whole cent from losing that cent
    // in `floor`.
    for (const Item &i : todos) {
        entrou[i.produto] += i.qtd;
        custo[i.produto] = std::max(custo[i.produto], std::floor(i.valor / i.qtd * 100 + 1e-9) / 100);
    }
    // One entry with twelve items and twelve stock movements: items of the same product are not
    // merged, so each movement can be traced to its invoice line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrada WHERE data_hora_deletado IS NULL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrada_item WHERE data_hora_deletado IS NULL")), 12);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM prod_ajuste_estoque WHERE id_entrada IS NOT NULL")), 12);
    for (const auto &[produto, qtd] : entrou) {
        SCOPED_TRACE(produto.toStdString());
        // The movements and the stock value are stored apart, so both are compared: the movements
        // of the entry must add up to the quantity, and the stock must have grown by the same
        // amount.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(qtd_ajuste) FROM prod_ajuste_estoque WHERE id_entrada IS NOT NULL "
                                               "AND id_produto = '%1'").arg(produto)),
                         qtd);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = '%1'").arg(produto)),
                         antes[produto] + qtd);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_custo FROM produto WHERE id_produto = '%1'").arg(produto)),
                         custo[produto]);
    }
    // Each code linked keeps a link of its own: picking a product another
    // code of the supplier is linked to takes that factor without moving it.
    QStringList codigos;
    for (const auto &l : SQFLiteHelper::getDb()->query(QStringLiteral(
             "SELECT codigo_produto_fornecedor, quantidade_produto FROM produto_fornecedor WHERE id_produto = 'arroz' "
             "AND data_hora_deletado IS NULL ORDER BY codigo_produto_fornecedor")))
        codigos << l.value(QStringLiteral("codigo_produto_fornecedor")).toString() + QLatin1Char(' ') +
                       QString::number(l.value(QStringLiteral("quantidade_produto")).toDouble());
    // The codes are sorted as text, which puts C11 before C4. P002 is the code of the note's own
    // second line. All four have factor 1, and four rows are there because picking the same
    // product again adds a link and does not overwrite the earlier one.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("C11 1"), QStringLiteral("C4 1"), QStringLiteral("C6 1"), QStringLiteral("P002 1")}));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// A supplier sells one soda by the box of six (taxed by the bottle) and by
// the bottle, on two lines without barcode, each linked by clicks to the same
// product: each line keeps the factor of the unit it is sold in, and the
// supplier's next note links both by itself with them. Stock, the entries'
// quantities and costs, and the links by SQL.
TEST_F(TelasNotaCompra, TheBoxAndTheBottleOfOneProductEachKeepTheFactorOfTheirOwnUnit) {
    // Builds the same two lines for both notes with other amounts. In the box line the commercial
    // unit is CX and the taxed unit UN, and the ratio of the two quantities gives the bottles per
    // box; the bottle line has UN on both sides. Neither has a barcode, so no line can be linked
    // by one.
    const auto dets = [](const QString &caixas, const QString &garrafasDasCaixas, const QString &valorCaixas, const QString &garrafas,
                         const QString &valorGarrafas) {
        return std::vector<QString>{nota_compra::det(1, "R6", "SEM GTIN", "CX", caixas, "UN", garrafasDasCaixas, valorCaixas,
                                                     "REFRIGERANTE COLA 2L CX 6"),
                                    nota_compra::det(2, "R1", "SEM GTIN", "UN", garrafas, "UN", garrafas, valorGarrafas,
                                                     "REFRIGERANTE COLA 2L")};
    };
    const QString titulo = QStringLiteral("Refrigerante cola 2L");
    const double antes = scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'refri'"));
    // The items of the entry stored last, in the note's order: quantity and unit cost.
    const auto itensDaEntrada = [] {
        // Gives a compact text such as "30 a 5, 12 a 5.5", quantity and unit cost per item, so
        // that order, number of items and values are compared in one check. The entry is chosen by
        // the latest creation time among those not deleted.
        QStringList r;
        for (const auto &l : SQFLiteHelper::getDb()->query(QStringLiteral(
                 "SELECT i.quantidade, i.preco_custo FROM entrada_item i JOIN entrada e ON e.id_entrada = i.id_entrada "
                 "WHERE i.id_produto = 'refri' AND e.data_hora_deletado IS NULL AND e.data_hora_criado = "
                 "(SELECT MAX(data_hora_criado) FROM entrada WHERE data_hora_deletado IS NULL) ORDER BY i.numero_item_nota_fiscal")))
            r << QString::number(l.value(QStringLiteral("quantidade")).toDouble()) + QStringLiteral(" a ") +
                     QString::number(l.value(QStringLiteral("preco_custo")).toDouble());
        return r.join(QStringLiteral(", "));
    };
    // Collects the quantity text of each row in order. A row that does not show one adds nothing,
    // so an unlinked line makes the list shorter and the comparison fails.
    const auto quantidades = [](ListagemProdutosNotaFiscalWidget *lista) {
        QStringList r;
        for (const QStringList &linha : lista->textos())
            for (const QString &t : linha)
                if (t.startsWith(QStringLiteral("Qtd. produto: "))) r << t;
        return r;
    };

    // 5 boxes (30 bottles) for 150,00 and 12 bottles for 66,00.
    Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    Guardado<ProdutosNotaFiscalPage> itens =
        importarNota(notas, 7001, dets(QStringLiteral("5.0000"), QStringLiteral("30.0000"), QStringLiteral("150.00"),
                                       QStringLiteral("12.0000"), QStringLiteral("66.00")));
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    ASSERT_TRUE(itens->layoutLargo());
    Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    ASSERT_EQ(lista->linhas().size(), 2);
    // Both lines are linked to the same product one after the other. The second pick is the
    // delicate one: by then the product already has the box's link with factor 6, which must not
    // be applied to the bottles.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(::testing::Message() << "item " << n + 1);
        pela_janela::clicar(lista->linhas().value(n));
        // Waits for the item at this index to be the selected one, since the choice alone could
        // still be that of the other line.
        ASSERT_TRUE(esperar([&] {
            return itens->formulario() && itens->formulario()->mostraEscolha() &&
                   itens->controller().entradaItemSelected.value() == itens->controller().entrada.value()->itens.value()[n];
        }));
        pela_janela::clicar(itens->formulario()->botaoSelecionar());
        ASSERT_TRUE(escolherNaBusca(titulo, QStringLiteral("caixa_e_unidade_busca_%1").arg(n + 1))) << nav().currentPath().toStdString();
        ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
        ASSERT_TRUE(esperar([&] { return lista->textos().value(n).join('|').contains(titulo); }))
            << lista->textos().value(n).join('|').toStdString();
    }
    ASSERT_TRUE(esperar([&] { return lista->botaoGerenciaCustos()->isEnabled(); }));
    // 5 boxes are taxed as 30 bottles, so the factor is 30 / 5 = 6 and the line brings 30. The
    // bottles keep factor 1 and stay 12; with the box's factor they would be 72.
    EXPECT_EQ(quantidades(lista), (QStringList{QStringLiteral("Qtd. produto: 30 UN"), QStringLiteral("Qtd. produto: 12 UN")}))
        << "the bottles are not counted as boxes";
    QImage shot = foto(QStringLiteral("caixa_e_unidade"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Qtd. produto: 12 UN")));
    const auto links = [] {
        QStringList r;
        for (const auto &l : SQFLiteHelper::getDb()->query(QStringLiteral(
                 "SELECT unidade_nota, quantidade_produto, codigo_produto_fornecedor FROM produto_fornecedor "
                 "WHERE id_produto = 'refri' AND data_hora_deletado IS NULL ORDER BY unidade_nota")))
            r << l.value(QStringLiteral("unidade_nota")).toString() + QLatin1Char(' ') +
                     QString::number(l.value(QStringLiteral("quantidade_produto")).toDouble()) + QLatin1Char(' ') +
                     l.value(QStringLiteral("codigo_produto_fornecedor")).toString();
        return r;
    };
    // Two links for one product, told apart by unit and code. They are read before the entry is
    // finished, which shows that linking the lines already stored them.
    EXPECT_EQ(links(), (QStringList{QStringLiteral("CX 6 R6"), QStringLiteral("UN 1 R1")}));
    // Returns the invoice list, which the next import below starts from.
    notas = finalizarEntradaDaNota(lista, QStringLiteral("caixa_e_unidade_gerencia"));
    ASSERT_TRUE(notas) << nav().currentPath().toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'refri'")), antes + 30 + 12);
    // 150.00 / 30 is 5 and 66.00 / 12 is 5.5. The product is the same, but each item keeps the
    // cost of its own line.
    EXPECT_EQ(itensDaEntrada(), QStringLiteral("30 a 5, 12 a 5.5"));

    // The next note: 3 boxes for 93,00 and 6 bottles for 33,60, linked by the
    // supplier's codes with each line's own factor.
    itens = importarNota(notas, 7002, dets(QStringLiteral("3.0000"), QStringLiteral("18.0000"), QStringLiteral("93.00"),
                                           QStringLiteral("6.0000"), QStringLiteral("33.60")));
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    lista = itens->listagem();
    ASSERT_TRUE(lista);
    // No row has been clicked on this note, so an enabled button can only mean that both lines
    // found their links.
    EXPECT_TRUE(lista->botaoGerenciaCustos()->isEnabled()) << "both lines linked by themselves";
    EXPECT_EQ(quantidades(lista), (QStringList{QStringLiteral("Qtd. produto: 18 UN"), QStringLiteral("Qtd. produto: 6 UN")}));
    shot = foto(QStringLiteral("caixa_e_unidade_seguinte"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Qtd. produto: 18 UN")));
    ASSERT_TRUE(finalizarEntradaDaNota(lista, QStringLiteral("caixa_e_unidade_gerencia_seguinte"))) << nav().currentPath().toStdString();
    // The first note brought 42 and this one 18 + 6, so 66 units in all have been added since the
    // start of the test.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'refri'")), antes + 42 + 18 + 6);
    // 93,00 over 18 bottles cut at cents; 33,60 over 6.
    EXPECT_EQ(itensDaEntrada(), QStringLiteral("18 a 5.16, 6 a 5.6"));
    // Of the two unit costs of this note, 5.16 and 5.6, the product keeps the higher one.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_custo FROM produto WHERE id_produto = 'refri'")), 5.6);
    EXPECT_EQ(links(), (QStringList{QStringLiteral("CX 6 R6"), QStringLiteral("UN 1 R1")}));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// The cost cell of the review's first row as read on screen ("R$ 3,50 > R$ 1,00").
QString custoNaRevisao(GerenciaCustoPage *revisao) {
    // Without the wide layout or without the cell the result is an empty string, so the comparison
    // in the test fails with a readable message and no crash. The label holds rich text: it is
    // reduced to plain text, the no-break space of the currency format becomes a normal one, and
    // repeated blanks are merged.
    QLabel *celula = revisao->large() ? revisao->large()->celulaPrecoCusto(0) : nullptr;
    if (!celula) return QString();
    return QTextDocumentFragment::fromHtml(celula->text()).toPlainText().replace(QChar(0xA0), u' ').simplified();
}

// Whether a row of the items list asks its received quantity.
bool perguntaNaLista(ListagemProdutosNotaFiscalWidget *lista) {
    // The row is a list of strings, so `contains` looks for a label with exactly this text and not
    // for a part of a longer one.
    for (const QStringList &linha : lista->textos())
        if (linha.contains(QStringLiteral("Confirme a quantidade recebida"))) return true;
    return false;
}

// A product's supplier links, by code and unit: "code unit factor".
QStringList linksDo(const QString &produto) {
    // Deleted links are left out. Sorting by code and then by unit gives a fixed order even where
    // one code has two links, as in "PQ CX 12" before "PQ UN 1".
    QStringList r;
    for (const auto &l : SQFLiteHelper::getDb()->query(QStringLiteral(
             "SELECT codigo_produto_fornecedor, unidade_nota, quantidade_produto FROM produto_fornecedor "
             "WHERE id_produto = ? AND data_hora_deletado IS NULL ORDER BY codigo_produto_fornecedor, unidade_nota"), {produto}))
        r << l.value(QStringLiteral("codigo_produto_fornecedor")).toString() + QLatin1Char(' ') +
                 l.value(QStringLiteral("unidade_nota")).toString() + QLatin1Char(' ') +
                 QString::number(l.value(QStringLiteral("quantidade_produto")).toDouble());
    return r;
}
QStringList linksDoArroz() { return linksDo(QStringLiteral("arroz")); }

// The items of the entry stored last, in the invoice's order: quantity and unit cost.
std::vector<std::pair<double, double>> itensDaUltimaEntrada() {
    // The item number is cast to an integer for sorting, since as text "10" would come before "2".
    // The values are returned as the stored doubles and not as text, so a test can compare the
    // cost exactly, including a remainder a printed number would hide.
    std::vector<std::pair<double, double>> r;
    for (const auto &l : SQFLiteHelper::getDb()->query(QStringLiteral(
             "SELECT i.quantidade, i.preco_custo FROM entrada_item i JOIN entrada e ON e.id_entrada = i.id_entrada "
             "WHERE e.data_hora_deletado IS NULL AND i.data_hora_deletado IS NULL AND e.data_hora_criado = "
             "(SELECT MAX(data_hora_criado) FROM entrada WHERE data_hora_deletado IS NULL) "
             "ORDER BY CAST(i.numero_item_nota_fiscal AS INTEGER)")))
        r.emplace_back(l.value(QStringLiteral("quantidade")).toDouble(), l.value(QStringLiteral("preco_custo")).toDouble());
    return r;
}

// Invoices entered by clicks whose unit costs are each line's value over the
// units it brings, in cents: a bonus line of the same barcode and box as a
// line linked with its received quantity takes that factor and costs its own
// value over its units (R$ 36,00 for the invoice, not R$ 168,00); a box
// linked by barcode whose value divides into a whole number of cents is shown
// unchanged where the product's cost is that. Stock, ledger, cost, proposed
// price and the entry's total by SQL.
TEST_F(TelasNotaCompra, EveryLineCostsItsValueOverItsUnitsInCents) {
    // Each case is one invoice with what is done to it and what must result. In the first, 2 boxes
    // saved as 24 give factor 12, so the bonus box brings 12; both lines cost 1.00 a unit, the
    // price becomes 1.50 with the margin of 50, and the total is 36.00. In the last, the bonus box
    // is saved as 6, costs 12.00 / 6 = 2.00, and that higher cost gives a price of 3.00.
    const struct Caso {
        const char *nome;
        int numero;
        // All lines of a case go to this one product, so its stock must grow by the sum of all the
        // quantities in `itens`.
        QString produto;
        QStringList preparo;  // SQL run before the invoice is imported
        std::vector<QString> dets;
        std::vector<std::pair<int, QString>> vincular, quantidades;  // row: product picked, quantity typed
        QStringList naLista;
        // The cost cell of the review as text. It shows old and new cost with ">" between them
        // where they differ, and a single value where they are equal: 46.80 / 18 = 2.60 against a
        // product that already costs 2.60.
        QString naRevisao;
        std::vector<std::pair<double, double>> itens;
        // Cost and sale price are those of the product after the entry; the total is the sum over
        // the entry's items and has to equal the invoice's lines, bonus included.
        double custo, venda, total;
    } casos[] = {
        {"a box and its bonus line", 7101, QStringLiteral("acucar"),
         {QStringLiteral("UPDATE produto SET preco_custo = 3.5, outros_custos = 0, margem = 50, preco_venda = 5.25 "
                         "WHERE id_produto = 'acucar'")},
         {nota_compra::det(1, "AG12", "7891000900900", "CX", "2.0000", "CX", "2.0000", "24.00", "AGUA MINERAL CX 12"),
          nota_compra::det(2, "AG12B", "7891000900900", "CX", "1.0000", "CX", "1.0000", "12.00", "AGUA MINERAL CX 12 BONIFICACAO")},
         {{0, QStringLiteral("Açúcar cristal 1kg")}}, {{0, QStringLiteral("24")}},
         {QStringLiteral("Qtd. produto: 24 UN"), QStringLiteral("Qtd. produto: 12 UN")}, QStringLiteral("R$ 3,50 > R$ 1,00"),
         {{24, 1.00}, {12, 1.00}}, 1.00, 1.50, 36.00},
        {"46,80 for 18 by barcode and the box's link", 7102, QStringLiteral("cafe"),
         {QStringLiteral("UPDATE produto SET preco_custo = 2.6, outros_custos = 0, margem = 50, preco_venda = 3.9 "
                         "WHERE id_produto = 'cafe'"),
          QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                         "VALUES ('cb-cafe', '2026-01-01T08:00:00.000', '7891000300300', 'cafe')"),
          QStringLiteral("INSERT INTO produto_fornecedor (id_produto_fornecedor, data_hora_criado, cpf_cnpj_fornecedor, id_produto, "
                         "unidade_nota, quantidade_produto, codigo_produto_fornecedor) "
                         "VALUES ('pf-cafe', '2026-01-01T08:00:00.000', '11222333000181', 'cafe', 'CX', 6, 'K6')")},
         {nota_compra::det(1, "K6", "7891000300300", "CX", "3.0000", "UN", "18.0000", "46.80", "CAFE CX 6")},
         {}, {}, {QStringLiteral("Qtd. produto: 18 UN")}, QStringLiteral("R$ 2,60"), {{18, 2.60}}, 2.60, 3.90, 46.80},
        {"a bonus box of its own code saved with its own count leaves the box's", 7103, QStringLiteral("oleo"),
         {QStringLiteral("UPDATE produto SET preco_custo = 3.5, outros_custos = 0, margem = 50, preco_venda = 5.25 "
                         "WHERE id_produto = 'oleo'")},
         {nota_compra::det(1, "OL12", "7891000900931", "CX", "2.0000", "CX", "2.0000", "24.00", "OLEO DE SOJA CX 12"),
          nota_compra::det(2, "OL12B", "7891000900931", "CX", "1.0000", "CX", "1.0000", "12.00", "OLEO DE SOJA CX 12 BONIFICACAO")
              .replace(QStringLiteral("<CFOP>5102</CFOP>"), QStringLiteral("<CFOP>5910</CFOP>"))},
         {{0, QStringLiteral("Óleo de soja 900ml")}}, {{0, QStringLiteral("24")}, {1, QStringLiteral("6")}},
         {QStringLiteral("Qtd. produto: 24 UN"), QStringLiteral("Qtd. produto: 6 UN")}, QStringLiteral("R$ 3,50 > R$ 2,00"),
         {{24, 1.00}, {6, 2.00}}, 2.00, 3.00, 36.00},
    };
    Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    // The cases run in one program and one database, each on a product of its own, so a cost or
    // link left by one does not change the starting point of the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : c.preparo) SQFLiteHelper::getDb()->execute(sql);
        const QString onde = QStringLiteral(" WHERE id_produto = '%1'").arg(c.produto);
        // Stock and movements are both read before the import and compared by how much they grew.
        // They need not agree with each other at the start, for instance where the seeded stock
        // has no movement behind it.
        const double estoque = scalar(QStringLiteral("SELECT COALESCE(qtd_estoque, 0) FROM produto") + onde);
        const double razao = scalar(QStringLiteral("SELECT COALESCE(SUM(qtd_ajuste), 0) FROM prod_ajuste_estoque") + onde);
        const Guardado<ProdutosNotaFiscalPage> itens = importarNota(notas, c.numero, c.dets);
        ASSERT_TRUE(itens) << nav().currentPath().toStdString();
        ASSERT_TRUE(itens->layoutLargo());
        for (const auto &[linha, titulo] : c.vincular)
            ASSERT_TRUE(vincularPelaBusca(itens, linha, titulo, QStringLiteral("centavos_busca_%1").arg(c.numero)));
        // Quantities are saved after the products are linked, as the field belongs to a linked
        // item. In the first case only row 0 is saved, and row 1 has to take the factor from it
        // without being touched.
        for (const auto &[linha, qtd] : c.quantidades) ASSERT_TRUE(salvarQuantidade(itens, linha, qtd));
        const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
        ASSERT_TRUE(esperar([&] { return lista->botaoGerenciaCustos()->isEnabled(); }));
        EXPECT_EQ(quantidadesNaLista(lista), c.naLista);
        QImage shot = foto(QStringLiteral("centavos_%1").arg(c.numero));
        EXPECT_TRUE(screenshot::textDrawn(janela(), shot, c.naLista.first()));
        QString naRevisao;
        // The callback reads the cost cell while the review is open; once the entry is finished
        // that page is gone, so the text could not be read afterwards.
        notas = finalizarEntradaDaNota(lista, QStringLiteral("centavos_gerencia_%1").arg(c.numero),
                                       [&](GerenciaCustoPage *r) { naRevisao = custoNaRevisao(r); });
        ASSERT_TRUE(notas) << nav().currentPath().toStdString();
        EXPECT_EQ(naRevisao, c.naRevisao);
        const auto guardados = itensDaUltimaEntrada();
        // The sizes must match before the loop indexes `c.itens` with the stored rows' positions,
        // so a mismatch ends the test here.
        ASSERT_EQ(guardados.size(), c.itens.size());
        double entrou = 0;
        // The stored quantity and cost are compared with EXPECT_EQ, so a cost such as 2.6000000001
        // would fail. The stock and movement sums further down use EXPECT_DOUBLE_EQ, since adding
        // doubles may leave a tiny rounding difference that means nothing.
        for (size_t i = 0; i < guardados.size(); ++i) {
            EXPECT_EQ(guardados[i].first, c.itens[i].first) << "item " << i + 1;
            EXPECT_EQ(guardados[i].second, c.itens[i].second) << "item " << i + 1 << ": the cost stored in cents, exactly";
            entrou += c.itens[i].first;
        }
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto") + onde), estoque + entrou);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COALESCE(SUM(qtd_ajuste), 0) FROM prod_ajuste_estoque") + onde), razao + entrou);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_custo FROM produto") + onde), c.custo);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_venda FROM produto") + onde), c.venda);
        // Adds up the total cost of each item in the newest entry. The sum is rounded to cents in
        // SQL because adding doubles can leave a remainder far below a cent.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ROUND(SUM(i.preco_custo_total), 2) FROM entrada_item i JOIN entrada e "
                                               "ON e.id_entrada = i.id_entrada WHERE e.data_hora_deletado IS NULL AND "
                                               "i.data_hora_deletado IS NULL AND e.data_hora_criado = (SELECT MAX(data_hora_criado) "
                                               "FROM entrada WHERE data_hora_deletado IS NULL)")),
                         c.total);
    }
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// The supplier's bread rolls by the unit, then in boxes of 12 taxed by the
// unit, each imported from its XML file: the single unit's link (PQ UN 1)
// converts no box, so the boxes come in unlinked (not 2 rolls at 18,00), and
// picked in the search enter as their 24 rolls at 1,50, nothing asked, with a
// box link of their own. The supplier's next boxes and rolls link by themselves.
// Stock, entries, cost and links by SQL.
TEST_F(TelasNotaCompra, ASingleUnitLinkOfACodeConvertsNoBoxOfIt) {
    const QString titulo = QStringLiteral("Sal refinado 1kg");
    // The tail of a query: the checks put "SELECT" and a column in front of it, so they all read
    // the same product.
    const QString onde = QStringLiteral(" FROM produto WHERE id_produto = 'sal'");
    Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    const double antes = scalar(QStringLiteral("SELECT COALESCE(qtd_estoque, 0)") + onde);

    // 100 rolls for 150.00 cost 1.50 each. This first note has the purpose of leaving the link of
    // code PQ by the unit, with factor 1, which the box must not use afterwards.
    Guardado<ProdutosNotaFiscalPage> itens =
        importarNota(notas, 7401, {nota_compra::det(1, "PQ", "SEM GTIN", "UN", "100.0000", "UN", "100.0000", "150.00", "PAO FRANCES")});
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    ASSERT_TRUE(vincularPelaBusca(itens, 0, titulo, QStringLiteral("pao_busca_unidade")));
    ASSERT_TRUE(finalizarEntradaDaNota(itens->listagem(), QStringLiteral("pao_gerencia_unidade"))) << nav().currentPath().toStdString();
    EXPECT_EQ(linksDo(QStringLiteral("sal")), (QStringList{QStringLiteral("PQ UN 1")}));

    notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    // The same code PQ now comes in boxes: 2 boxes taxed as 24 units give 12 per box, and 36.00 /
    // 24 is again 1.50. The code alone would match the stored link; the unit is what tells them
    // apart.
    itens = importarNota(notas, 7402,
                         {nota_compra::det(1, "PQ", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "36.00", "PAO FRANCES CX 12")});
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    ASSERT_TRUE(lista);
    // The item's own state is checked beside the button, to show that it is the missing product
    // that holds the review and not something else on the page.
    EXPECT_FALSE(itens->controller().entrada.value()->itens.value().value(0)->produtoVinculado.value())
        << "the single unit's factor converts no box";
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled());
    foto(QStringLiteral("pao_caixa_aberta"));
    ASSERT_TRUE(vincularPelaBusca(itens, 0, titulo, QStringLiteral("pao_busca_caixa")));
    // The factor 12 comes from the line itself, 24 taxed units over 2 boxes, so no quantity has to
    // be typed after the product is picked.
    EXPECT_EQ(quantidadesNaLista(lista), (QStringList{QStringLiteral("Qtd. produto: 24 UN")}));
    EXPECT_FALSE(perguntaNaLista(lista)) << "the single unit's link tells it counts units: nothing to ask";
    QImage shot = foto(QStringLiteral("pao_caixa"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Qtd. produto: 24 UN")));
    // One code now has two links to the same product, one per unit. The new one was added and the
    // older one kept its factor.
    EXPECT_EQ(linksDo(QStringLiteral("sal")), (QStringList{QStringLiteral("PQ CX 12"), QStringLiteral("PQ UN 1")}));
    ASSERT_TRUE(finalizarEntradaDaNota(lista, QStringLiteral("pao_gerencia_caixa"))) << nav().currentPath().toStdString();
    // 100 rolls from the first note and 24 from the boxes.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque") + onde), antes + 124);
    EXPECT_EQ(itensDaUltimaEntrada(), (std::vector<std::pair<double, double>>{{24, 1.50}}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_custo") + onde), 1.50);

    notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    // Both units of the code on one note: the box line needs the link with factor 12 (54.00 / 36 =
    // 1.50) and the unit line the one with factor 1 (15.00 / 10 = 1.50). Mixing them up would give
    // 3 or 120 units.
    itens = importarNota(notas, 7403,
                         {nota_compra::det(1, "PQ", "SEM GTIN", "CX", "3.0000", "UN", "36.0000", "54.00", "PAO FRANCES CX 12"),
                          nota_compra::det(2, "PQ", "SEM GTIN", "UN", "10.0000", "UN", "10.0000", "15.00", "PAO FRANCES")});
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    lista = itens->listagem();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->botaoGerenciaCustos()->isEnabled()) << "both lines linked by themselves";
    EXPECT_EQ(quantidadesNaLista(lista), (QStringList{QStringLiteral("Qtd. produto: 36 UN"), QStringLiteral("Qtd. produto: 10 UN")}));
    EXPECT_FALSE(perguntaNaLista(lista));
    foto(QStringLiteral("pao_seguinte"));
    ASSERT_TRUE(finalizarEntradaDaNota(lista, QStringLiteral("pao_gerencia_seguinte"))) << nav().currentPath().toStdString();
    // 124 units from the two earlier notes plus 36 and 10 from this one.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque") + onde), antes + 170);
    EXPECT_EQ(itensDaUltimaEntrada(), (std::vector<std::pair<double, double>>{{36, 1.50}, {10, 1.50}}));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// A box link an earlier build kept under the single unit (12 per UN, the
// supplier's box code), its invoice deleted on the items page: no stored
// invoice tells its unit. The next invoice's cans, one line linked by barcode
// and one picked in the search, keep their own counts (24 and 12, not 288 and
// 144) and ask their quantity with the factor offered; the cost review waits
// for the answers, typed or taken from the offer. Each can code keeps its own
// link, the box's stays as it was, and the supplier's next cans link by
// themselves without a question.
TEST_F(TelasNotaCompra, ABoxLinkWhoseUnitCannotBeToldMultipliesNoCanAndAsksTheQuantity) {
    // Both rows are written straight to the tables, before the page is opened: the barcode lets
    // one line link itself, and the link holds a box's factor, 12, under the unit UN, a state the
    // clicks of this test would not produce.
    SQFLiteHelper::getDb()->execute(QStringLiteral(
        "INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
        "VALUES ('cb-arroz', '2026-01-01T08:00:00.000', '7891000400400', 'arroz')"));
    SQFLiteHelper::getDb()->execute(QStringLiteral(
        "INSERT INTO produto_fornecedor (id_produto_fornecedor, data_hora_criado, cpf_cnpj_fornecedor, id_produto, unidade_nota, "
        "quantidade_produto, codigo_produto_fornecedor) VALUES ('pf-caixa', '2026-01-01T08:00:00.000', '11222333000181', 'arroz', "
        "'UN', 12, 'A12')"));
    Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));

    // The box's invoice, deleted from its items page.
    Guardado<ProdutosNotaFiscalPage> itens =
        importarNota(notas, 7201, {nota_compra::det(1, "A12", "SEM GTIN", "CX", "2.0000", "UN", "24.0000", "60.00", "ARROZ CX 12")});
    // This invoice is the one that could have shown that code A12 is sold by the box. It is
    // imported and then deleted, so that the link's unit has nothing left to be judged by.
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    // The confirmation is answered by a handler registered before the delete button is clicked, as
    // the dialog opens during that click.
    pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                        [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn confirmar"))); });
    pela_janela::clicar(itens->botaoExcluir());
    notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return notas->linhas().isEmpty(); }));
    // Read after the deletion, so that the quantity expected at the end counts the cans' invoice
    // alone.
    const double antes = scalar(QStringLiteral("SELECT COALESCE(qtd_estoque, 0) FROM produto WHERE id_produto = 'arroz'"));

    // The first line carries the seeded barcode and is linked on import; the second has no barcode
    // and a code unknown to the links, so it is picked by hand. Both ways of linking have to treat
    // the doubtful factor alike.
    itens = importarNota(notas, 7202,
                         {nota_compra::det(1, "A1", "7891000400400", "UN", "24.0000", "UN", "24.0000", "60.00", "ARROZ"),
                          nota_compra::det(2, "A2", "SEM GTIN", "UN", "12.0000", "UN", "12.0000", "30.00", "ARROZ PROMO")});
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    ASSERT_TRUE(vincularPelaBusca(itens, 1, QStringLiteral("Arroz branco 5kg"), QStringLiteral("caixa_incerta_busca")));
    Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    EXPECT_EQ(quantidadesNaLista(lista), (QStringList{QStringLiteral("Qtd. produto: 24 UN"), QStringLiteral("Qtd. produto: 12 UN")}))
        << "the box's factor multiplies no can";
    // Both rows must ask: the question depends on the product's doubtful link and not on how the
    // line came to its product.
    for (int n = 0; n < 2; ++n)
        EXPECT_TRUE(lista->textos().value(n).contains(QStringLiteral("Confirme a quantidade recebida"))) << n;
    // The form belongs to the line linked last, the second one. Its offer is 12 invoiced units
    // times the factor 12, which makes 144, and the text beside it names the code the factor comes
    // from so the user can judge it.
    Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->botaoUsarProposta()->isVisible());
    EXPECT_EQ(form->botaoUsarProposta()->text(), QStringLiteral("Usar 144 UN"));
    EXPECT_TRUE(form->textoProposta()->text().contains(QStringLiteral("fator 12 por UN no código A12"))) << form->textoProposta()->text().toStdString();
    QImage shot = foto(QStringLiteral("caixa_incerta"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Confirme a quantidade recebida")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Usar 144 UN")));
    // As long as the question is open, linking leaves no link for A1 or A2. A stored guess would
    // be used silently by the next note.
    EXPECT_EQ(linksDoArroz(), (QStringList{QStringLiteral("A12 UN 12")})) << "no factor moved, none stored for the code asked";

    // The cost review waits for the answers.
    erros_.reset();
    QString erro;
    // The test reads this error itself, so the automatic closer has been put aside above;
    // otherwise it could close the dialog before its text is read.
    pela_janela::quando([] { return pela_janela::aberta("ErrorDialog"); }, [&erro](Guardado<QWidget> d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_caixa_incerta_erro.png"));
        erro = textos(d);
        pela_janela::tecla(d, Qt::Key_Escape);
    });
    pela_janela::clicar(lista->botaoGerenciaCustos());
    ASSERT_TRUE(esperar([&] { return !erro.isEmpty() && !pela_janela::aberta("ErrorDialog"); }));
    EXPECT_TRUE(erro.contains(QStringLiteral("Confirme a quantidade recebida dos seguintes produtos para continuar:")))
        << erro.toStdString();
    // The automatic closer is back from here on, so an unexpected error dialog is collected again.
    // It also has to exist for the last line of the test, which reads the errors through this
    // pointer.
    erros_ = std::make_unique<FechaDialogosDeErro>();

    // The offer taken on the promo line and put back to its 12; the first line's 24 typed.
    pela_janela::clicar(form->botaoUsarProposta());
    // Taking the offer just fills in the field and shows the save button; nothing is stored yet.
    // That is why the line can still be corrected to 12 in the next step, and why its link ends
    // with factor 1 and not 12.
    ASSERT_TRUE(esperar([&] { return form->quantidade()->text() == QStringLiteral("144") && form->botaoSalvar()->isVisible(); }))
        << form->quantidade()->text().toStdString();
    ASSERT_TRUE(salvarQuantidade(itens, 1, QStringLiteral("12")));
    ASSERT_TRUE(salvarQuantidade(itens, 0, QStringLiteral("24")));
    ASSERT_TRUE(esperar([&] { return !perguntaNaLista(lista); }));
    // Each saved quantity becomes its code's own factor: 24 / 24 = 1 for A1 and 12 / 12 = 1 for
    // A2. The box's row keeps its 12, as the answers concern the cans' codes.
    EXPECT_EQ(linksDoArroz(), (QStringList{QStringLiteral("A1 UN 1"), QStringLiteral("A12 UN 12"), QStringLiteral("A2 UN 1")}));
    notas = finalizarEntradaDaNota(lista, QStringLiteral("caixa_incerta_gerencia"));
    ASSERT_TRUE(notas) << nav().currentPath().toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'arroz'")), antes + 36);
    // 60.00 / 24 and 30.00 / 12 are both 2.50. Had the factor 12 been applied, the same values
    // would be spread over 288 and 144 units.
    EXPECT_EQ(itensDaUltimaEntrada(), (std::vector<std::pair<double, double>>{{24, 2.50}, {12, 2.50}}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_custo FROM produto WHERE id_produto = 'arroz'")), 2.50);

    // The next cans: each by its own link, nothing asked.
    itens = importarNota(notas, 7203,
                         {nota_compra::det(1, "A1", "7891000400400", "UN", "10.0000", "UN", "10.0000", "25.00", "ARROZ"),
                          nota_compra::det(2, "A2", "SEM GTIN", "UN", "6.0000", "UN", "6.0000", "15.00", "ARROZ PROMO")});
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    lista = itens->listagem();
    // The doubtful link of A12 still exists, but each code now has a link of its own that is found
    // first, so the factor 1 applies and there is no reason to ask.
    EXPECT_EQ(quantidadesNaLista(lista), (QStringList{QStringLiteral("Qtd. produto: 10 UN"), QStringLiteral("Qtd. produto: 6 UN")}));
    EXPECT_FALSE(perguntaNaLista(lista));
    foto(QStringLiteral("caixa_incerta_seguinte"));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// Boxes of 12 (CX) linked by clicks while the supplier's only box factor is
// another code's, whose invoice the shop does not have: each line asks, and
// linking stores no factor for its code until its quantity is saved, so
// leaving and opening the invoice again asks again: the line found by its
// barcode (saved by the click) asks at once, the one without a barcode
// comes back unlinked, and linking it again asks again. Answered, the boxes
// enter as 36 units at 2,50; the stored entry opened from the list keeps its
// counts, and asks again once its lines' own links are gone.
TEST_F(TelasNotaCompra, ABoxLinkedWithAnOfferedFactorAsksAgainWhenTheInvoiceIsOpenedAgain) {
    // Here the seeded link is a proper box link, unit CX with factor 12, but it belongs to code
    // A12. The note below has the codes C1 and C2, so the factor can be offered to them and not
    // taken for granted.
    SQFLiteHelper::getDb()->execute(QStringLiteral(
        "INSERT INTO produto_fornecedor (id_produto_fornecedor, data_hora_criado, cpf_cnpj_fornecedor, id_produto, unidade_nota, "
        "quantidade_produto, codigo_produto_fornecedor) VALUES ('pf-outra-caixa', '2026-01-01T08:00:00.000', '11222333000181', "
        "'arroz', 'CX', 12, 'A12')"));
    const QString titulo = QStringLiteral("Arroz branco 5kg");
    const QString pergunta = QStringLiteral("Confirme a quantidade recebida");
    const double antes = scalar(QStringLiteral("SELECT COALESCE(qtd_estoque, 0) FROM produto WHERE id_produto = 'arroz'"));
    Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    // On both lines the taxed unit is the box too, so the note itself does not tell how many units
    // a box holds; the one hint is the other code's factor.
    Guardado<ProdutosNotaFiscalPage> itens =
        importarNota(notas, 7301,
                     {nota_compra::det(1, "C1", "7891000400418", "CX", "1.0000", "CX", "1.0000", "30.00", "ARROZ CX 12"),
                      nota_compra::det(2, "C2", "SEM GTIN", "CX", "2.0000", "CX", "2.0000", "60.00", "ARROZ CX 12 PROMO")});
    ASSERT_TRUE(itens) << nav().currentPath().toStdString();
    for (int n = 0; n < 2; ++n) ASSERT_TRUE(vincularPelaBusca(itens, n, titulo, QStringLiteral("caixa_oferecida_busca"))) << n;
    Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    for (int n = 0; n < 2; ++n) EXPECT_TRUE(lista->textos().value(n).contains(pergunta)) << n;
    // The link of a line that asks is not stored at all, not even with factor 1. That absence is
    // what makes the question come back when the invoice is opened again.
    EXPECT_EQ(linksDoArroz(), (QStringList{QStringLiteral("A12 CX 12")})) << "nothing stored for C1 and C2 while they ask";
    // The product and the quantity are kept apart: the barcode is registered for the product by
    // the pick, although the factor is still open. It is the reason the first line is found again
    // on reopening while the second is not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM prod_cod_barras WHERE codigo_barra = '7891000400418' AND id_produto = 'arroz'")), 1)
        << "the barcode is kept";

    // Left (from the items page) and opened again from the invoice list.
    const auto reabrir = [&] {
        // Can be called from the items page or from the list, so Escape is pressed only in the
        // first case. It relies on the list holding exactly one invoice, and it replaces `notas`,
        // `itens` and `lista`, which point to the new pages afterwards. Failures are returned as
        // false because the ASSERT macros cannot be used in a lambda that returns a value.
        if (dynamic_cast<ProdutosNotaFiscalPage *>(nav().currentPage())) pela_janela::tecla(janela(), Qt::Key_Escape);
        notas = pagina<NotaFiscalCompraPage>();
        if (!notas || !esperar([&] { return notas->linhas().size() == 1; })) return false;
        pela_janela::clicar(notas->linha(0));
        itens = pagina<ProdutosNotaFiscalPage>();
        // The list widget is waited for together with the end of loading, as the lines below use
        // it at once.
        if (!itens || !esperar([&] { return !itens->controller().loading.value() && itens->listagem(); })) return false;
        lista = itens->listagem();
        return true;
    };
    ASSERT_TRUE(reabrir()) << nav().currentPath().toStdString();
    // Reads through `itens` at each call, so after reopening it gives the items of the new page.
    const auto itensDaTela = [&] { return itens->controller().entrada.value()->itens.value(); };
    // The two lines come back in different states: the first is linked and asks, the second has no
    // product, and that one is what disables the cost review.
    EXPECT_TRUE(lista->textos().value(0).contains(pergunta)) << lista->textos().value(0).join('|').toStdString();
    EXPECT_TRUE(itensDaTela().value(0)->produtoVinculado.value());
    EXPECT_FALSE(itensDaTela().value(1)->produtoVinculado.value()) << "the box without a barcode converts nothing";
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled());
    foto(QStringLiteral("caixa_oferecida_reaberta"));

    ASSERT_TRUE(vincularPelaBusca(itens, 1, titulo, QStringLiteral("caixa_oferecida_busca2")));
    EXPECT_TRUE(lista->textos().value(1).contains(pergunta));
    Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();
    ASSERT_TRUE(form);
    // 2 boxes times the offered factor 12. The first line, with a single box, is answered with 12
    // by typing, so both ways of answering are used.
    EXPECT_EQ(form->botaoUsarProposta()->text(), QStringLiteral("Usar 24 UN"));
    pela_janela::clicar(form->botaoUsarProposta());
    ASSERT_TRUE(esperar([&] { return form->quantidade()->text() == QStringLiteral("24") && form->botaoSalvar()->isVisible(); }));
    pela_janela::clicar(form->botaoSalvar());
    // The save button vanishing marks the end of the save; the next line is selected only after
    // that, since an open edit holds the page.
    ASSERT_TRUE(esperar([&] { return !form->botaoSalvar()->isVisible(); }));
    ASSERT_TRUE(salvarQuantidade(itens, 0, QStringLiteral("12")));
    ASSERT_TRUE(esperar([&] { return !perguntaNaLista(lista); }));
    // C1 gets 12 / 1 and C2 24 / 2, so both now have factor 12 of their own, and the row the offer
    // was taken from is unchanged.
    EXPECT_EQ(linksDoArroz(), (QStringList{QStringLiteral("A12 CX 12"), QStringLiteral("C1 CX 12"), QStringLiteral("C2 CX 12")}));
    notas = finalizarEntradaDaNota(lista, QStringLiteral("caixa_oferecida_gerencia"));
    ASSERT_TRUE(notas) << nav().currentPath().toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'arroz'")), antes + 36);
    // 30.00 / 12 and 60.00 / 24 both give 2.50, in the order of the invoice's lines.
    EXPECT_EQ(itensDaUltimaEntrada(), (std::vector<std::pair<double, double>>{{12, 2.50}, {24, 2.50}}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT preco_custo FROM produto WHERE id_produto = 'arroz'")), 2.50);

    // The stored entry opened from the list: its counts, nothing asked; and
    // asked again once the box codes' own links are gone.
    ASSERT_TRUE(reabrir()) << nav().currentPath().toStdString();
    // After the entry the counts come back as they were confirmed, 12 and 24, with the links of C1
    // and C2 in place to explain them.
    EXPECT_EQ(quantidadesNaLista(lista), (QStringList{QStringLiteral("Qtd. produto: 12 UN"), QStringLiteral("Qtd. produto: 24 UN")}));
    EXPECT_FALSE(perguntaNaLista(lista));
    // Marks the links as deleted by their deletion date, the way the queries of these tests
    // recognise a deleted row, while the entry itself is not touched.
    SQFLiteHelper::getDb()->execute(QStringLiteral(
        "UPDATE produto_fornecedor SET data_hora_deletado = '2026-01-02T08:00:00.000' WHERE codigo_produto_fornecedor IN ('C1', 'C2')"));
    ASSERT_TRUE(reabrir()) << nav().currentPath().toStdString();
    for (int n = 0; n < 2; ++n) EXPECT_TRUE(lista->textos().value(n).contains(pergunta)) << lista->textos().value(n).join('|').toStdString();
    // The question returns but the numbers do not change: asking again must not reset a stored
    // entry to its 1 and 2 boxes.
    EXPECT_EQ(quantidadesNaLista(lista), (QStringList{QStringLiteral("Qtd. produto: 12 UN"), QStringLiteral("Qtd. produto: 24 UN")}));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// At 700 wide the list stands alone and a row opens the form as a dialog;
// leaving unchanged returns to the list, and the page deletes its invoice.
TEST_F(TelasNotaCompra, OnANarrowWindowTheFormIsADialogAndTheInvoiceCanBeDeleted) {
    // Resized before the page is opened, so the first layout is already the narrow one; the change
    // between the layouts is tested afterwards.
    widget_->resize(700, 700);
    Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    Guardado<ProdutosNotaFiscalPage> itens = importarEFazerEntrada(notas);
    ASSERT_TRUE(itens);
    // The limit applies to the page's width, which can be less than the window's, so the page
    // itself is measured before the layout is judged.
    ASSERT_LE(itens->width(), 700);
    EXPECT_FALSE(itens->layoutLargo());
    EXPECT_FALSE(itens->formulario()) << "no pane on the narrow layout";
    foto(QStringLiteral("itens_estreito"));
    // One pixel wider, the list and the form stand side by side; and back.
    const int margem = widget_->width() - itens->width();
    // `margem` is what the window takes beside the page, so the page can be brought to exactly 701
    // and then 700 pixels. These are the two sides of the limit: at 700 the form is a dialog, from
    // 701 on it is a pane.
    widget_->resize(701 + margem, 700);
    ASSERT_TRUE(esperar([&] { return itens->width() == 701 && itens->layoutLargo() && itens->formulario(); })) << itens->width();
    foto(QStringLiteral("itens_701"));
    widget_->resize(700 + margem, 700);
    // Besides the layout, the second row has to be visible again, because the change may rebuild
    // the list and that row is clicked next.
    ASSERT_TRUE(esperar([&] {
        return itens->width() == 700 && !itens->layoutLargo() && !itens->formulario() && itens->listagem() &&
               itens->listagem()->linhas().value(1) && itens->listagem()->linhas().value(1)->isVisible();
    })) << itens->width();

    QString noDialogo;
    bool escolha = false, sairNaBarra = false;
    // Everything worth checking is copied to local variables while the dialog is open, as it no
    // longer exists when the checks run after the wait.
    pela_janela::quando([] { return pela_janela::aberta("dialogo produto nota fiscal"); }, [&](Guardado<QWidget> d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_dialogo_produto.png"));
        noDialogo = textos(d);
        auto *f = d->findChild<ProdutoNotaFiscalWidget *>();
        escolha = f && f->mostraEscolha();
        // "Fechar" in front of the title leaves without saving.
        QWidget *sair = d->findChild<QWidget *>(QStringLiteral("btn sair"));
        // The button's geometry is given in its parent's coordinates, so it is compared with the
        // parent's rectangle. This catches a button that counts as visible but is pushed partly
        // out of the bar on the narrow window.
        sairNaBarra = sair && sair->isVisible() && sair->parentWidget()->rect().contains(sair->geometry()) &&
                      sair->toolTip() == QStringLiteral("Fechar");
        pela_janela::clicar(sair);
    });
    pela_janela::clicar(itens->listagem()->linhas().value(1));
    // The text is the sign that the handler has run and the second condition that the dialog is
    // closed; either one alone could be true too early.
    ASSERT_TRUE(esperar([&] { return !noDialogo.isEmpty() && !pela_janela::aberta("dialogo produto nota fiscal"); }));
    EXPECT_TRUE(escolha);
    EXPECT_TRUE(sairNaBarra) << "the close button inside the dialog's bar";
    EXPECT_TRUE(noDialogo.contains(QStringLiteral("Produto"))) << noDialogo.toStdString();
    EXPECT_TRUE(noDialogo.contains(QStringLiteral("Selecionar produto cadastrado")));

    // Leaving the page with an item still open keeps the invoice: it is on the list afterwards and
    // can be opened again to be deleted.
    pela_janela::tecla(janela(), Qt::Key_Escape);
    notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    ASSERT_EQ(notas->linhas().size(), 1);

    pela_janela::clicar(notas->linha(0));
    itens = pagina<ProdutosNotaFiscalPage>();
    ASSERT_TRUE(itens);
    ASSERT_TRUE(esperar([&] { return !itens->controller().loading.value(); }));
    // Prepared before the delete button is clicked, since the confirmation opens as a result of
    // that click.
    pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                        [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn confirmar"))); });
    pela_janela::clicar(itens->botaoExcluir());
    notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return notas->linhas().isEmpty(); })) << "the deleted invoice leaves the list";
    // Rows marked with a deletion date are left out, so this holds whether the note is removed or
    // only marked as deleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_compra WHERE data_hora_deletado IS NULL")), 0);
}

// The form's pickers open the program's own search pages: an item is linked
// to a product chosen in the product search and unlinked again; then a new
// product takes the group, the subgroup and the unit chosen in theirs.
TEST_F(TelasNotaCompra, TheFormsPickersOpenTheSearchPagesAndTakeTheRowClicked) {
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    const Guardado<ProdutosNotaFiscalPage> itens = importarEFazerEntrada(notas);
    ASSERT_TRUE(itens);
    // Two groups (no default one), the second with two subgroups.
    SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) "
                                                   "VALUES ('bebidas', '2026-01-01T08:00:00.000', 'Bebidas')"));
    // The subgroups' ids are the lower-case names. A second group is what takes away the form's
    // default: with one group the form fills it in by itself, with two the user has to choose, and
    // the pickers get their turn.
    for (const char *sub : {"Refrigerantes", "Sucos"})
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO prod_subgrupo (id_prod_subgrupo, data_hora_criado, id_prod_grupo, descricao) "
                           "VALUES (?, '2026-01-01T08:00:00.000', 'bebidas', ?)"),
            {QString::fromLatin1(sub).toLower(), QString::fromLatin1(sub)});
    const Guardado<ListagemProdutosNotaFiscalWidget> lista = itens->listagem();
    pela_janela::clicar(lista->linhas().value(1));
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));
    Guardado<ProdutoNotaFiscalWidget> form = itens->formulario();

    // "Selecionar produto cadastrado": the product search, titled with the item.
    pela_janela::clicar(form->botaoSelecionar());
    // Clicks the row with this title in the search page; the second argument names the screenshot.
    // The test then expects to be back on the items page, with the chosen product in the row.
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Arroz branco 5kg"), QStringLiteral("busca_produto"))) << nav().currentPath().toStdString();
    ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
    ASSERT_TRUE(esperar([&] { return lista->textos().value(1).join('|').contains(QStringLiteral("Arroz branco 5kg")); }))
        << lista->textos().value(1).join('|').toStdString();
    // The form may have been replaced while the search page was open, so it is fetched again
    // before it is used.
    form = itens->formulario();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->botaoDesvincular()->isVisible());
    EXPECT_EQ(form->descricao()->text(), QStringLiteral("Arroz branco 5kg"));
    // Picking a product stores the supplier's link straight away, without a save: this line has no
    // doubtful factor to ask about.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM produto_fornecedor WHERE id_produto = 'arroz'")), 1);
    EXPECT_TRUE(lista->botaoGerenciaCustos()->isEnabled()) << "both items have their product";
    foto(QStringLiteral("vinculado_pela_busca"));

    // Unlinking asks for confirmation, so the answer is prepared first. Afterwards the item is
    // back at the choice and the cost review is held again.
    pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                        [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn confirmar"))); });
    pela_janela::clicar(form->botaoDesvincular());
    ASSERT_TRUE(esperar([&] { return itens->formulario() && itens->formulario()->mostraEscolha(); }));
    form = itens->formulario();
    EXPECT_FALSE(lista->botaoGerenciaCustos()->isEnabled());

    // "Cadastrar produto": group, then its subgroup at once, then the unit.
    pela_janela::clicar(form->botaoCadastrar());
    // Waits for the group field to be visible as well as for the option, because the next step
    // clicks into it.
    ASSERT_TRUE(esperar([&] { return form->opcao() == ProdutoNotaFiscalWidget::Opcao::cadastrar && form->grupo()->isVisible(); }));
    EXPECT_EQ(form->grupo()->text(), QString()) << "two groups: none by default";
    pela_janela::clicar(form->grupo()->edit());
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Bebidas"), QStringLiteral("busca_grupo"))) << nav().currentPath().toStdString();
    // No click lies between the two searches: choosing the group leads directly into the search of
    // its subgroups. Both values are checked after the return to the items page.
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Sucos"), QStringLiteral("busca_subgrupo"))) << nav().currentPath().toStdString();
    ASSERT_TRUE(pagina<ProdutosNotaFiscalPage>());
    ASSERT_TRUE(esperar([&] { return form->subgrupo()->text() == QStringLiteral("Sucos"); })) << form->subgrupo()->text().toStdString();
    EXPECT_EQ(form->grupo()->text(), QStringLiteral("Bebidas"));
    pela_janela::clicar(form->unidade()->edit());
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("PC"), QStringLiteral("busca_unidade"))) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return form->unidade()->text() == QStringLiteral("PC"); }));
    // Choosing another unit sets the quantity to 0, because the invoiced 3 was counted in the old
    // one. The 6 typed below is therefore a deliberate answer and not a leftover.
    EXPECT_EQ(form->quantidade()->text(), QStringLiteral("0")) << "a new unit asks the quantity again";
    pela_janela::clicar(form->quantidade()->edit());
    QTest::keyClick(form->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
    pela_janela::digitar(form->quantidade()->edit(), QStringLiteral("6"));
    foto(QStringLiteral("cadastro_pelas_buscas"));
    pela_janela::clicar(form->botaoSalvar());
    ASSERT_TRUE(esperar([&] { return lista->botaoGerenciaCustos()->isEnabled(); }));
    // The three names are read through joins on the product's ids, so the test proves that the ids
    // stored with the product lead to the rows that were clicked, not just that the form showed
    // the right text.
    const auto r = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT g.descricao AS grupo, s.descricao AS subgrupo, u.descricao AS unidade FROM produto p JOIN prod_grupo g ON g.id_prod_grupo = p.id_prod_grupo "
                       "JOIN prod_subgrupo s ON s.id_prod_subgrupo = p.id_prod_subgrupo "
                       "JOIN prod_unidade u ON u.id_prod_unidade = p.id_prod_unidade WHERE p.descricao = 'BISCOITO NOVO'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().value(QStringLiteral("grupo")).toString(), QStringLiteral("Bebidas"));
    EXPECT_EQ(r.first().value(QStringLiteral("subgrupo")).toString(), QStringLiteral("Sucos"));
    EXPECT_EQ(r.first().value(QStringLiteral("unidade")).toString(), QStringLiteral("PC"));
    // The item in memory carries the typed quantity; the invoice's own 3 was not put back by the
    // save.
    EXPECT_DOUBLE_EQ(itens->controller().entrada.value()->itens.value().value(1)->quantidade.value(), 6);
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// The list's query against the local tax authority, inside the program with
// the certificate reader it registers at start-up.
class NaSefaz : public TelasNotaCompra {
protected:
    // The test authority's certificate and the certificate reader are set up before the base
    // SetUp, so they are in place when the program starts. The connection to the local server is
    // verified against that CA file.
    void SetUp() override {
        os::InstallationSettings::setForTesting(tessaly::NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));
        CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
        TelasNotaCompra::SetUp();
    }
    void TearDown() override {
        // The replaced interaction is dropped first: its functions refer to local variables of the
        // test that has just ended.
        CertificadoDigitalUtils::setInteracaoForTesting(std::nullopt);
        TelasNotaCompra::TearDown();
    }
    // Points the two addresses used here, the document query and the event reception, to the local
    // server, for the state PR alone. Addresses not changed here keep their seeded values.
    void semear() override {
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE nfe_web_service SET endereco_dfe_consulta = ?, endereco_dfe_recepcao = ? WHERE uf = 'PR'"),
            {sefaz_.url(QStringLiteral("/NFeDistribuicaoDFe")), sefaz_.url(QStringLiteral("/RecepcaoEvento"))});
    }
    // Built with the fixture, before SetUp runs, so its address is known when `semear` writes it
    // to the table.
    FakeSefaz sefaz_;
};

// No certificate anywhere: the dialog asks for a file, the file opens through
// the certificate reader, is stored, and the query runs with it (the waiting
// summary is manifested, signed by it). An hour later the query finds nothing
// new: 137 with its NSU lines under "DETALHES", the certificate not asked again.
TEST_F(NaSefaz, WithoutACertificateTheChosenFileRunsTheQueryAndAnHourLaterNothingIsNew) {
    // A next query due 60 seconds ago, so the button is enabled from the start.
    proximaConsultaEm(-60);
    // The picker's answers; while it asks for the password the dialog shows
    // that step in place of its text, its buttons held.
    QStringList errosCertificado;
    // Both start in the failing state: if the password were never asked, `passo` would stay empty
    // and `botoesPresos` false, and the checks at the end would fail.
    QString passo;
    bool botoesPresos = false;
    // Three functions in fixed order stand in for the user: the file picker, the password prompt
    // and the error message. The second runs while the dialog is waiting for the password, which
    // is the moment its changed text and disabled buttons can be seen, so they are recorded there.
    CertificadoDigitalUtils::setInteracaoForTesting(CertificadoDigitalUtils::Interacao{
        [](QWidget *) -> std::optional<QString> { return TestCertificates::instance().path(QStringLiteral("aes.pfx")); },
        [&](Guardado<QWidget> d) -> std::optional<QString> {
            screenshot::save(d->window(), testOutputDir() + QStringLiteral("/nota_compra_sem_certificado_ocupado.png"));
            passo = textos(d->window());
            botoesPresos = true;
            for (QPushButton *b : d->window()->findChildren<QPushButton *>()) botoesPresos = botoesPresos && !b->isEnabled();
            return QString::fromLatin1(TestCertificates::kPassword);
        },
        [&errosCertificado](QWidget *, const QString &m) { errosCertificado << m; }});
    const QString cheia = nota_compra::chave(5001), resumo = nota_compra::chave(5002);
    // Three documents for two notes: `cheia` arrives as a summary and then in full, `resumo` as a
    // summary only. Last and highest NSU are both 3, so there is nothing further to fetch and one
    // answer is enough.
    sefaz_.responderUmaVez("NFeDistribuicaoDFe",
                           nota_compra::retorno("138", "Documento localizado", 3, 3,
                                                nota_compra::docZip(1, "resNFe_v1.01.xsd", nota_compra::resNFe(cheia)) +
                                                    nota_compra::docZip(2, "procNFe_v4.00.xsd",
                                                                        nota_compra::documentoAssinado(pasta_.path(), {cheia})) +
                                                    nota_compra::docZip(3, "resNFe_v1.01.xsd", nota_compra::resNFe(resumo))));
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    const Guardado<QPushButton> sefaz = notas->botaoImportarSefaz();
    ASSERT_TRUE(esperar([&] { return sefaz->isEnabled() && sefaz->text() == QStringLiteral("Importar da Sefaz"); }, 5000))
        << sefaz->text().toStdString();
    erros_.reset();  // this test reads its error dialogs itself

    QString semCertificado, sucesso;
    // Both handlers are registered before the click, since that one click leads through the
    // certificate dialog to the success dialog with no step of the test in between.
    pela_janela::quando([] { return pela_janela::aberta("SemCertificadoDfeDialog"); }, [&](Guardado<QWidget> d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_sem_certificado.png"));
        semCertificado = textos(d);
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("selecionar certificado")));
    });
    pela_janela::quando([] { return pela_janela::aberta("SuccessDialog"); }, [&](Guardado<QWidget> d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_sefaz_sucesso.png"));
        sucesso = textos(d);
        pela_janela::tecla(d, Qt::Key_Return);
    }, 60000);
    pela_janela::clicar(sefaz);
    // The long limit covers opening the certificate, the query and the event. If it runs out, the
    // errors the certificate step reported are printed, as they are the likeliest explanation.
    ASSERT_TRUE(esperar([&] { return !sucesso.isEmpty() && !pela_janela::aberta("SuccessDialog"); }, 60000))
        << errosCertificado.join('\n').toStdString();
    EXPECT_TRUE(semCertificado.contains(QStringLiteral("Certificado digital não encontrado."))) << semCertificado.toStdString();
    EXPECT_TRUE(semCertificado.contains(QStringLiteral("SELECIONAR CERTIFICADO")));
    EXPECT_TRUE(sucesso.contains(QStringLiteral("Lista de documentos atualizada com sucesso."))) << sucesso.toStdString();
    EXPECT_TRUE(errosCertificado.isEmpty()) << errosCertificado.join('\n').toStdString();
    EXPECT_TRUE(passo.contains(QStringLiteral("Aguardando senha..."))) << passo.toStdString();
    EXPECT_FALSE(passo.contains(QStringLiteral("Certificado digital não encontrado.")));
    EXPECT_TRUE(botoesPresos);

    // The certificate is the configured one now; the summary's acknowledgement
    // went out signed by it and passed the authority's checks.
    EXPECT_TRUE(notas->controller().verificarCertificadoConfigurado());
    std::string problemas;
    int eventos = 0;
    // The local server notes what is wrong with each request, so an empty sum means that all of
    // them passed its checks. The requests to the event address are counted to show how many
    // acknowledgements were sent.
    for (const auto &r : sefaz_.requests()) {
        problemas += r.problems;
        if (r.path == "/RecepcaoEvento") ++eventos;
    }
    EXPECT_EQ(problemas, "");
    // One event for two notes: the next check finds both marked as manifested, so the note that
    // came in full needed no event of its own.
    EXPECT_EQ(eventos, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_compra WHERE manifestacao_realizada = 1")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_compra WHERE situacao = 2")), 1) << "the full note";
    // The list was reloaded: the summary, issued this month, waits for its XML
    // (the full note dates from the supplier's file, outside the period).
    ASSERT_EQ(notas->linhas().size(), 1);
    EXPECT_TRUE(notas->linhas()[0].join('|').contains(QStringLiteral("Aguardando XML"))) << notas->linhas()[0].join('|').toStdString();
    QImage shot = foto(QStringLiteral("sefaz_lista"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Aguardando XML")));
    // Only the ending of the label is compared, as the exact remaining time is not the point here;
    // the countdown must have started again by itself after the query.
    ASSERT_TRUE(esperar([&] { return !sefaz->isEnabled() && sefaz->text().endsWith(QStringLiteral(" restantes")); }, 5000))
        << "the next query an hour ahead";

    // One second more than an hour, so the waiting time is over and the button can be used again.
    agora_ = agora_.addSecs(3601);
    ASSERT_TRUE(esperar([&] { return sefaz->isEnabled(); }, 5000));
    sefaz_.responderUmaVez("NFeDistribuicaoDFe", nota_compra::retorno("137", "Nenhum documento localizado", 3, 3));
    semCertificado.clear();
    QString mensagem, detalhes;
    lerErroEDetalhes(mensagem, detalhes, QStringLiteral("sefaz"));
    pela_janela::clicar(sefaz);
    // The details are read while the error dialog is still open, so the wait covers its closing
    // too.
    ASSERT_TRUE(esperar([&] { return !detalhes.isEmpty() && !pela_janela::aberta("ErrorDialog"); }, 60000));
    EXPECT_TRUE(semCertificado.isEmpty()) << "the stored certificate serves";
    EXPECT_TRUE(mensagem.contains(QStringLiteral("137 - Nenhum documento localizado"))) << mensagem.toStdString();
    // The three lines are looked for separately: the NSU the query started from, 3, was left by
    // the first query, and the other two come from this answer.
    for (const QString &linha : {QStringLiteral("UltNSU consultado: 3"), QStringLiteral("MaxNSU: 3"), QStringLiteral("UltNSU: 3")})
        EXPECT_TRUE(detalhes.contains(linha)) << detalhes.toStdString();
}

// A query whose batch holds a good summary and one whose total no invoice can
// carry (1e308): the answer is not a plain success but says one document was
// not read, with its NSU, key and reason; the list then keeps a notice of it
// whose "VER" shows it again and whose "LIMPAR" clears it.
TEST_F(NaSefaz, ADocumentThatCannotBeReadIsCountedInTheAnswerAndKeptOnTheList) {
    // The certificate is stored in advance so that the query runs without asking for a file. As it
    // is saved through the service, the controller has to load the configuration again and then
    // renew its certificate from it, in that order.
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(
        loja_emissora::nfce(EnumAmbiente::homologacao, TestCertificates::instance().bytes(QStringLiteral("aes.pfx"))));
    auto app = modular::Modular::get<AppController>();
    app->carregarConfigNfe();
    app->atualizarInstanciaCertificadoDigital();
    proximaConsultaEm(-60);
    const QString boa = nota_compra::chave(5101), enorme = nota_compra::chave(5102);
    // The bad document is a normal summary with its total replaced. The replacement depends on the
    // template's total being 1520.75: with another value nothing would match and the document
    // would simply be read.
    QByteArray enormeXml = nota_compra::resNFe(enorme);
    enormeXml.replace("<vNF>1520.75</vNF>", "<vNF>1e308</vNF>");
    // The good summary has NSU 1 and the bad one NSU 2, so the number shown later tells which of
    // them was refused. The good one stands beside it to prove that a refusal does not cost the
    // rest of the batch.
    sefaz_.responderUmaVez("NFeDistribuicaoDFe",
                           nota_compra::retorno("138", "Documento localizado", 2, 2,
                                                nota_compra::docZip(1, "resNFe_v1.01.xsd", nota_compra::resNFe(boa)) +
                                                    nota_compra::docZip(2, "resNFe_v1.01.xsd", enormeXml)));
    const Guardado<NotaFiscalCompraPage> notas = abrirNotas();
    ASSERT_TRUE(notas);
    EXPECT_FALSE(notas->avisoNaoLidos()->isVisible()) << "nothing was refused yet";
    const Guardado<QPushButton> sefaz = notas->botaoImportarSefaz();
    ASSERT_TRUE(esperar([&] { return sefaz->isEnabled(); }, 5000)) << sefaz->text().toStdString();

    // The dialog of unread documents when it opens: grabbed, read, closed by `botao`.
    auto lerNaoLidos = [](QString &texto, const QString &nomeFoto, const QString &botao) {
        // Used for both openings of the dialog, which differ in the button that closes it. The
        // button's name and the screenshot's are captured by value because the handler runs after
        // this function has returned; `texto` is a reference to the test's variable.
        pela_janela::quando([] { return pela_janela::aberta("DocumentosNaoLidosDialog"); }, [&texto, nomeFoto, botao](Guardado<QWidget> d) {
            QTest::qWait(50);
            screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_") + nomeFoto + QStringLiteral(".png"));
            texto = textos(d);
            pela_janela::clicar(d->findChild<QWidget *>(botao));
        }, 60000);
    };
    QString resposta;
    lerNaoLidos(resposta, QStringLiteral("sefaz_nao_lidos"), QStringLiteral("btn ok"));
    pela_janela::clicar(sefaz);
    ASSERT_TRUE(esperar([&] { return !resposta.isEmpty() && !pela_janela::aberta("DocumentosNaoLidosDialog"); }, 60000));
    EXPECT_TRUE(resposta.contains(QStringLiteral("Lista de documentos atualizada, mas 1 documento(s) não puderam ser lidos.")))
        << resposta.toStdString();
    // The NSU is shown padded to 15 digits, so document 2 appears with its leading zeros.
    EXPECT_TRUE(resposta.contains(QStringLiteral("NSU 000000000000002"))) << resposta.toStdString();
    // The key is passed through the same `wordWrap` before it is compared, as the dialog shows it
    // in that form and the plain key would not be found in the text.
    EXPECT_TRUE(resposta.contains(ext::wordWrap(enorme))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(QStringLiteral("vNF: 1e308"))) << resposta.toStdString();
    // The answer to the query just reports; clearing is offered when the dialog is opened from the
    // notice on the list.
    EXPECT_FALSE(resposta.contains(QStringLiteral("LIMPAR")));
    EXPECT_FALSE(pela_janela::aberta("SuccessDialog"));
    // The readable summary was stored although the other document of the same batch was refused.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_compra WHERE chave_acesso = '%1'").arg(boa)), 1);

    // The list keeps the notice; "VER" shows the document again, "LIMPAR" clears it.
    ASSERT_TRUE(esperar([&] { return notas->avisoNaoLidos()->isVisible(); }, 5000));
    EXPECT_TRUE(textos(notas->avisoNaoLidos()).contains(QStringLiteral("1 documento(s) da Sefaz não puderam ser lidos.")))
        << textos(notas->avisoNaoLidos()).toStdString();
    QImage shot = foto(QStringLiteral("sefaz_aviso_nao_lidos"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("não puderam ser lidos")));
    QString lista;
    // This time the dialog is closed with "limpar", so the one click both ends it and clears the
    // notice.
    lerNaoLidos(lista, QStringLiteral("nao_lidos_ver"), QStringLiteral("limpar"));
    pela_janela::clicar(notas->avisoNaoLidos()->findChild<QWidget *>(QStringLiteral("ver documentos nao lidos")));
    ASSERT_TRUE(esperar([&] { return !lista.isEmpty() && !pela_janela::aberta("DocumentosNaoLidosDialog"); }));
    EXPECT_TRUE(lista.contains(QStringLiteral("NSU 000000000000002"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("vNF: 1e308")));
    // The notice must go without the page being opened again, and the table is then checked so
    // that it cannot return on the next visit.
    ASSERT_TRUE(esperar([&] { return !notas->avisoNaoLidos()->isVisible(); }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM documento_dfe_nao_lido WHERE data_hora_deletado IS NULL")), 0);
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

// An expired certificate and none newer in the cloud: the dialog says so; a
// cancelled password keeps it open, and cancelling it ends the action without
// a query or another message.
TEST_F(NaSefaz, AnExpiredCertificateAsksForAFileAndCancellingEndsQuietly) {
    // The certificate's bytes are the same as in the test above; only the expiry date in the
    // configuration is moved to yesterday. The date is taken from the real clock, not from
    // `agora_`.
    NfeConfigDto c = loja_emissora::nfce(EnumAmbiente::homologacao, TestCertificates::instance().bytes(QStringLiteral("aes.pfx")));
    c.certificadoDigital->vencimento = QDateTime::currentDateTime().addDays(-1);
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(c);
    // The dashboard's own warning comes first.
    bool avisado = false;
    // Registered before the page is opened, because this warning appears on the way there and
    // would otherwise stand in front of the tiles.
    pela_janela::quando([] { return pela_janela::aberta("CertificadoVencidoDialog"); }, [&avisado](QWidget *d) {
        avisado = true;
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn ok dialog certificado vencido")));
    });
    proximaConsultaEm(-60);
    NotaFiscalCompraPage *notas = abrirNotas();
    ASSERT_TRUE(notas);
    const Guardado<QPushButton> sefaz = notas->botaoImportarSefaz();
    ASSERT_TRUE(esperar([&] { return sefaz->isEnabled(); }, 5000)) << sefaz->text().toStdString();
    // The password prompt is cancelled first: the dialog stays, its buttons free again.
    int senhasPedidas = 0;
    // The file is chosen as usual, but the password prompt returns nothing, which stands for
    // cancelling it. The third function swallows messages, and the counter shows that the prompt
    // was reached exactly once.
    CertificadoDigitalUtils::setInteracaoForTesting(CertificadoDigitalUtils::Interacao{
        [](QWidget *) -> std::optional<QString> { return TestCertificates::instance().path(QStringLiteral("aes.pfx")); },
        [&senhasPedidas](QWidget *) -> std::optional<QString> {
            ++senhasPedidas;
            return std::nullopt;
        },
        [](QWidget *, const QString &) {}});
    QString texto;
    bool livreDepois = false;
    pela_janela::quando([] { return pela_janela::aberta("SemCertificadoDfeDialog"); }, [&](Guardado<QWidget> d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_certificado_vencido.png"));
        texto = textos(d);
        // The whole step of file and password runs inside this click, so the state read on the
        // next lines is the one after the cancelled prompt: the dialog still open, its original
        // text back and each button enabled.
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("selecionar certificado")));
        livreDepois = d->isVisible() && textos(d).contains(QStringLiteral("Certificado digital está vencido."));
        for (QPushButton *b : d->findChildren<QPushButton *>()) livreDepois = livreDepois && b->isEnabled();
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("cancelar")));
    });
    pela_janela::clicar(sefaz);
    // The loading dialog is included in the wait, so that the checks run after the action has
    // ended and not in the middle of it.
    ASSERT_TRUE(esperar([&] { return !texto.isEmpty() && !pela_janela::aberta("SemCertificadoDfeDialog") &&
                                     !pela_janela::aberta("LoadingDialog"); }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado digital está vencido."))) << texto.toStdString();
    EXPECT_TRUE(avisado);
    EXPECT_EQ(senhasPedidas, 1);
    EXPECT_TRUE(livreDepois) << "a cancelled password leaves the dialog open and its buttons enabled";
    // The next checks expect something not to happen, so a late dialog or request gets 200 ms to
    // show up before they run.
    QTest::qWait(200);
    EXPECT_FALSE(pela_janela::aberta("SuccessDialog"));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sefaz_.requests().empty()) << "no query without a usable certificate";
    // The waiting time is started by a query, and none was sent, so the user can try again at once
    // with another certificate.
    EXPECT_TRUE(sefaz->isEnabled()) << "the hour did not start";
}

}  // namespace
