// The stock menu and the purchase-invoice list inside the program's own root
// module, reached from the dashboard's "Estoque" tile and driven by the
// pointer through the window; every screen is grabbed and looked at.
#include "app/app_controller.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/estoque/estoque_controller.h"
#include "app/modules/estoque/pages/estoque_page.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_busca_page.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/pages/nota_fiscal_compra_page.h"
#include "tests/nota_compra/nota_fornecedor.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace relatorios_teste;

namespace {

// Every text shown by the labels and buttons of a window.
QString textos(QWidget *w) {
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w)) out << l->text();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(w)) out << b->text();
    return out.join(QLatin1Char('|'));
}

class TelasNotaCompra : public NoPrograma {
protected:
    void SetUp() override {
        agora_ = QDateTime::currentDateTime();
        DfeConfigDto::setRelogio([this] { return agora_; });
        NoPrograma::SetUp();
    }
    void TearDown() override {
        NotaFiscalCompraModule::setEscolherArquivoXmlForTesting({});
        NoPrograma::TearDown();
        DfeConfigDto::setRelogio({});
    }
    QWidget *doDashboard(const QString &nome) {
        QWidget *w = nullptr;
        esperar([&] {
            QWidget *p = nav().currentPath() == QLatin1String("/dashboard/") ? nav().currentPage() : nullptr;
            w = p ? p->findChild<QWidget *>(nome) : nullptr;
            return w && w->isVisible();
        });
        QTest::qWait(450);
        return w;
    }
    QImage foto(const QString &nome) {
        return screenshot::save(janela(), testOutputDir() + QStringLiteral("/nota_compra_") + nome + QStringLiteral(".png"));
    }
    EstoquePage *abrirMenu() {
        QWidget *tile = doDashboard(QStringLiteral("BtnEstoque"));
        if (!tile) return nullptr;
        pela_janela::clicar(tile);
        return pagina<EstoquePage>();
    }
    NotaFiscalCompraPage *abrirNotas() {
        EstoquePage *menu = abrirMenu();
        if (!menu) return nullptr;
        pela_janela::clicar(menu->findChild<QWidget *>(QStringLiteral("Notas fiscais")));
        return pagina<NotaFiscalCompraPage>();
    }
    // The cursor's next allowed query `segundos` after now.
    void proximaConsultaEm(int segundos) {
        DfeConfigDto d = DfeConfigDto::novo();
        d.dataHoraProximaConsulta = agora_.addSecs(segundos);
        DfeConfigRepositoryLocal().save(d);
    }
    QDateTime agora_;
};

TEST_F(TelasNotaCompra, TheEstoqueTileOpensTheMenuAndItsEntries) {
    EstoquePage *menu = abrirMenu();
    ASSERT_TRUE(menu) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/"));
    const auto controller = menu->controller();
    QImage shot = foto(QStringLiteral("menu"));
    for (const QString &t : {QStringLiteral("Estoque"), QStringLiteral("Balanço de estoque"), QStringLiteral("Notas fiscais"),
                             QStringLiteral("Entrada manual")})
        EXPECT_TRUE(screenshot::textDrawn(janela(), shot, t)) << t.toStdString();

    pela_janela::clicar(menu->findChild<QWidget *>(QStringLiteral("Entrada manual")));
    ASSERT_TRUE(pagina<EntradaManualBuscaPage>());
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/entrada/entrada_manual"));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    EstoquePage *devolta = pagina<EstoquePage>();
    ASSERT_TRUE(devolta);
    EXPECT_EQ(devolta->controller(), controller) << "one controller while the stock module stays open";

    pela_janela::clicar(devolta->findChild<QWidget *>(QStringLiteral("Notas fiscais")));
    NotaFiscalCompraPage *notas = pagina<NotaFiscalCompraPage>();
    ASSERT_TRUE(notas);
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/nota_fiscal_compra"));
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    shot = foto(QStringLiteral("lista_vazia"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Nenhuma nota encontrada.")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Importar XML")));

    // The count's list, and its add button opening a new count inside its module.
    pela_janela::tecla(janela(), Qt::Key_Escape);
    devolta = pagina<EstoquePage>();
    ASSERT_TRUE(devolta);
    pela_janela::clicar(devolta->findChild<QWidget *>(QStringLiteral("Balanço de estoque")));
    BalancoEstoqueBuscaPage *balancos = pagina<BalancoEstoqueBuscaPage>();
    ASSERT_TRUE(balancos) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/balanco_estoque/"));
    foto(QStringLiteral("balancos"));
    pela_janela::clicar(balancos->findChild<QWidget *>(QStringLiteral("btn adicionar")));
    EXPECT_TRUE(pagina<BalancoEstoqueCadastroPage>()) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/balanco_estoque/adicionar"));
    foto(QStringLiteral("balanco_novo"));
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelasNotaCompra, TheQueryButtonCountsDownOnTheDfeClockThenOpens) {
    proximaConsultaEm(29 * 60 + 58);
    NotaFiscalCompraPage *notas = abrirNotas();
    ASSERT_TRUE(notas);
    QPushButton *sefaz = notas->botaoImportarSefaz();
    ASSERT_TRUE(sefaz->isVisible()) << "a company with a CNPJ may query";
    ASSERT_TRUE(esperar([&] { return sefaz->text() == QStringLiteral("29:58 restantes"); }, 5000)) << sefaz->text().toStdString();
    EXPECT_FALSE(sefaz->isEnabled());
    QImage shot = foto(QStringLiteral("contagem"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("29:58 restantes")));
    pela_janela::clicar(sefaz);
    EXPECT_FALSE(pela_janela::aberta("LoadingDialog")) << "a disabled button starts nothing";

    agora_ = agora_.addSecs(30 * 60);
    ASSERT_TRUE(esperar([&] { return sefaz->text() == QStringLiteral("Importar da Sefaz"); }, 5000));
    EXPECT_TRUE(sefaz->isEnabled());
    EXPECT_FALSE(notas->controller().countdownAtivo()) << "the ticker stops once the query is allowed";
    shot = foto(QStringLiteral("pode_consultar"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Importar da Sefaz")));
}

TEST_F(TelasNotaCompra, ACompanyWithACpfSeesOnlyTheXmlImport) {
    auto app = modular::Modular::get<AppController>();
    auto empresa = app->dadosEmpresa.value();
    ASSERT_TRUE(empresa);
    empresa->cpfCnpj = QStringLiteral("12345678909");
    app->dadosEmpresa = empresa;
    NotaFiscalCompraPage *notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));
    EXPECT_TRUE(notas->botaoImportarXml()->isVisible());
    EXPECT_FALSE(notas->botaoImportarSefaz()->isVisible());
    const QImage shot = foto(QStringLiteral("cpf"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Importar XML")));
}

TEST_F(TelasNotaCompra, AnImportedNoteIsListedAndABareNoteShowsItsReasonUnderDetails) {
    QTemporaryDir pasta;
    const QString nota = pasta.filePath(QStringLiteral("nota.xml"));
    nota_compra::gravar(nota, nota_compra::documentoAssinado(pasta.path()));
    QString escolhido = nota;
    NotaFiscalCompraModule::setEscolherArquivoXmlForTesting([&escolhido]() -> std::optional<QString> { return escolhido; });
    NotaFiscalCompraPage *notas = abrirNotas();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(esperar([&] { return !notas->controller().loading.value(); }));

    QString sucesso;
    pela_janela::quando([] { return pela_janela::aberta("XmlImportadoDialog"); }, [&](QWidget *d) {
        QTest::qWait(50);
        screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_xml_importado.png"));
        sucesso = textos(d);
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) pela_janela::clicar(b);
    });
    pela_janela::clicar(notas->botaoImportarXml());
    ASSERT_TRUE(esperar([&] { return notas->linhas().size() == 1; }));
    EXPECT_TRUE(sucesso.contains(QStringLiteral("XML importado com sucesso!"))) << sucesso.toStdString();
    EXPECT_TRUE(sucesso.contains(QStringLiteral("FAZER ENTRADA"), Qt::CaseInsensitive));
    QImage shot = foto(QStringLiteral("lista_importada"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("DISTRIBEX")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Entrada pendente")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("NF-e Núm/Série: 98765/1")));

    // A bare NFe: the error names the import, its reason waits under DETALHES.
    erros_.reset();
    QByteArray nfe = nota_compra::ler(nota);
    nfe = nfe.mid(nfe.indexOf("<NFe "));
    nfe = nfe.left(nfe.indexOf("</NFe>") + 6);
    escolhido = pasta.filePath(QStringLiteral("nfe.xml"));
    nota_compra::gravar(escolhido, nfe);
    QString mensagem, detalhes;
    pela_janela::quando([] { return pela_janela::aberta("ErrorDialog"); }, [&](QWidget *erro) {
        mensagem = textos(erro);
        pela_janela::quando([erro]() -> QWidget * {
            QWidget *w = QApplication::activeModalWidget();
            return w && w != erro ? w : nullptr;
        }, [&](QWidget *d) {
            QTest::qWait(50);
            screenshot::save(d, testOutputDir() + QStringLiteral("/nota_compra_detalhes.png"));
            detalhes = textos(d);
            pela_janela::tecla(d, Qt::Key_Escape);
            QTimer::singleShot(50, erro, [erro] { pela_janela::tecla(erro, Qt::Key_Escape); });
        });
        pela_janela::clicar(erro->findChild<QWidget *>(QStringLiteral("detalhes")));
    });
    pela_janela::clicar(notas->botaoImportarXml());
    ASSERT_TRUE(esperar([&] { return !detalhes.isEmpty() && !pela_janela::aberta("ErrorDialog"); }));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Não foi possível importar o XML."))) << mensagem.toStdString();
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Versão não informada."))) << detalhes.toStdString();
    EXPECT_EQ(notas->linhas().size(), 1);
}

}  // namespace
