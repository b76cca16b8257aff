/*
 * Drives two till pages through their widgets and checks what reaches their neighbours. The first
 * group opens the conference page for one payment kind of a fixed till, then follows the same
 * operations to the screen, the exported report, a rendered PDF and the printed receipt. The last
 * test covers the device list and the rule for skipping it. Modal errors are answered by a handler
 * installed before the click, and navigation is captured as strings. Screenshots are taken along
 * the way, but no expectation depends on them.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/pages/conferencia_fechamento_caixa_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_busca_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/operacao_forma_pagamento_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/components/dialog_driver.h"
#include "tests/filters/screenshot.h"
#include "tests/support/guardado.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testing_ui::whenModal;

namespace {

const QString kEste = QStringLiteral("11111111-1111-1111-1111-111111111111");

QString foto(Guardado<QWidget> w, const QString &nome) {
    // Lets the event loop run for a moment, so layout and painting are done before the picture is
    // taken.
    QTest::qWait(30);
    return saveScreenshot(w, nome);
}

// Clicks the button and answers the error dialog it opens with its texts.
QString erroAoClicar(Guardado<QWidget> page, const QString &botao) {
    QString textos;
    // Installed before the click because a modal dialog holds click() until it is closed.
    // Rejecting it lets click() return, and by then textos has the text of every label, one per
    // line. Without a dialog the result is empty, and a caller's contains() check fails.
    whenModal([&](QWidget *m) {
        for (auto *l : m->findChildren<QLabel *>()) textos += l->text() + QStringLiteral("\n");
        static_cast<QDialog *>(m)->reject();
    });
    page->findChild<QPushButton *>(botao)->click();
    return textos;
}

// Builds one operation on 5 March 2026 at 14:minuto, so the minute alone decides the order:
// linha(..., 50, 30) is 50 at 14:30. The card type stays null unless given, and all lines share
// the identifier 3.15.
FechamentoCaixaOperacaoItem linha(EnumFormaPagamento forma, double valor, int minuto,
                                  std::optional<EnumFormaPagamentoCartaoCredito> cartao = std::nullopt,
                                  std::optional<int> parcela = std::nullopt) {
    FechamentoCaixaOperacaoItem i;
    i.formaPagamento = forma;
    i.valor = valor;
    i.identificador = QStringLiteral("3.15");
    i.dataHoraCriado = QDateTime(QDate(2026, 3, 5), QTime(14, minuto));
    i.tipoCartaoCredito = cartao;
    i.parcela = parcela;
    return i;
}

}  // namespace

// Gives each test its own till of six operations, four in cash and two on credit, together with
// fakes for everything the controller calls.
class Conferencia : public ::testing::Test {
public:
    void SetUp() override {
        comprovante = std::make_shared<FakeComprovante>();
        config = std::make_shared<FakeConfigComprovantes>();
        empresa = std::make_shared<FakeDadosEmpresa>();
        empresa->empresa = DadosEmpresaDto{};
        empresa->empresa->nome = QStringLiteral("Mercado Aurora");
        exportador = std::make_shared<FakeReportExporter>();
        FechamentoCaixaDto c;
        c.fields.id = generateUuidV1();
        c.idDispositivo = kEste;
        c.dataAbertura = QDateTime(QDate(2026, 3, 5), QTime(8, 0));
        // Out of time order on purpose: the page lists them oldest first.
        c.operacoes = {linha(EnumFormaPagamento::dinheiro, 50, 30), linha(EnumFormaPagamento::dinheiro, -10, 31),
                       linha(EnumFormaPagamento::cartaoCredito, 90, 20, EnumFormaPagamentoCartaoCredito::parcelado, 3),
                       linha(EnumFormaPagamento::cartaoCredito, 40, 10, EnumFormaPagamentoCartaoCredito::aVista, 1),
                       linha(EnumFormaPagamento::dinheiro, 5, 5), linha(EnumFormaPagamento::dinheiro, 7, 1)};
        // In time order the cash lines are 7 (14:01), 5 (14:05), 50 (14:30) and -10 (14:31), and
        // the credit lines are 40 (14:10) and 90 (14:20). The tests below index rows by this
        // order, so changing a minute above moves their expectations.
        caixa = FechamentoCaixaStore::fromDto(c);
    }

    // The page works on the fixture's shared till, so a test that needs a closed till changes
    // caixa before calling this. An empty nome leaves the device out of the report.
    std::unique_ptr<ConferenciaFechamentoCaixaPage> pagina(EnumFormaPagamento forma, const QString &nome = {}) {
        auto p = std::make_unique<ConferenciaFechamentoCaixaPage>(
            std::make_shared<ConferenciaFechamentoCaixaController>(empresa, comprovante, config, exportador), caixa, forma, nome);
        p->resize(480, 600);
        p->show();
        return p;
    }

    std::shared_ptr<FakeComprovante> comprovante;
    std::shared_ptr<FakeConfigComprovantes> config;
    std::shared_ptr<FakeDadosEmpresa> empresa;
    std::shared_ptr<FakeReportExporter> exportador;
    FechamentoCaixaStorePtr caixa;
};

// The till has no pix lines, so the page shows its empty state and both buttons must refuse.
TEST_F(Conferencia, KindWithoutOperations) {
    auto p = pagina(EnumFormaPagamento::pix);
    auto *vazio = p->findChild<NenhumRegistroWidget *>();
    ASSERT_TRUE(vazio);
    EXPECT_EQ(vazio->text(), QStringLiteral("Nenhuma operação realizada com a forma de pagamento selecionada."));
    foto(p.get(), QStringLiteral("conferencia_vazia"));
    const QString mensagem = QStringLiteral("Não existem operações no período para a forma de pagamento selecionada.");
    EXPECT_TRUE(erroAoClicar(p.get(), QStringLiteral("Imprimir")).contains(mensagem));
    EXPECT_TRUE(erroAoClicar(p.get(), QStringLiteral("Compartilhar")).contains(mensagem));
    // Both refusals have to come before the printer and the exporter are reached.
    EXPECT_TRUE(comprovante->chamadas.isEmpty());
    EXPECT_TRUE(exportador->pdfs.empty());
}

TEST_F(Conferencia, CashOperationsOldestFirstWithTheChangeInRed) {
    auto p = pagina(EnumFormaPagamento::dinheiro, QStringLiteral("Balcão"));
    // findChildren returns the rows in child order, which the checks below take as the order on
    // screen.
    const auto linhas = p->findChildren<OperacaoFormaPagamentoWidget *>();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0]->findChild<QLabel *>(QStringLiteral("data"))->text(), QStringLiteral("05/03/2026 14:01"));
    // The last row is the -10 cash line: a negative cash amount is worded as change ("Troco") and
    // coloured red. The first row, 7, is checked afterwards as the counterexample, so colouring
    // every row would not pass.
    auto *troco = linhas[3]->findChild<QLabel *>(QStringLiteral("descricao"));
    EXPECT_EQ(troco->text(), QStringLiteral("Troco da Negociação: 3.15"));
    EXPECT_TRUE(troco->styleSheet().contains(QStringLiteral("#d32f2f")));
    EXPECT_FALSE(linhas[0]->findChild<QLabel *>(QStringLiteral("descricao"))->styleSheet().contains(QStringLiteral("#d32f2f")));
    foto(p.get(), QStringLiteral("conferencia_dinheiro"));

    // The report of an open till: period from its opening, the kind, the device, 4 operations.
    p->findChild<QPushButton *>(QStringLiteral("Compartilhar"))->click();
    ASSERT_EQ(exportador->pdfs.size(), 1u);
    const Report &r = exportador->pdfs.front();
    EXPECT_EQ(r.title, QStringLiteral("Conferência de Caixa"));
    EXPECT_EQ(r.subtitle, QStringLiteral("Mercado Aurora"));
    ASSERT_EQ(r.filters.size(), 3u);
    // The till has no closing time, so the period has a start only. Label and value are joined to
    // check the text as a reader sees it.
    EXPECT_EQ(r.filters[0].label + r.filters[0].value, QStringLiteral("Período: a partir de 05/03/2026 08:00"));
    EXPECT_EQ(r.filters[1].label + r.filters[1].value, QStringLiteral("Forma de Pagamento: Dinheiro"));
    EXPECT_EQ(r.filters[2].label + r.filters[2].value, QStringLiteral("Dispositivo: Balcão"));
    ASSERT_EQ(r.columns.size(), 3u);
    // The description column carries the operation count in its total cell, while the value column
    // is flagged for summing. Only the flag is checked here, not the sum, which would be 7 + 5 +
    // 50 - 10 = 52.
    EXPECT_EQ(r.columns[1].customTotalizador, QStringLiteral("Qtd. de operações no período: 4"));
    EXPECT_TRUE(r.columns[2].totalizar);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[3][1].toString(), QStringLiteral("Troco da Negociação: 3.15"));
    // The rendered PDF, read back by an outside tool.
    const QFileInfo pdf = PdfReport::fromReport(r).generate();
    QProcess texto;
    // Needs pdftotext on the PATH. The final "-" sends the text to standard output, and -layout
    // keeps words of one printed line together so that whole phrases can be searched. If the tool
    // cannot start, waitForFinished returns false and the test stops here.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.absoluteFilePath(), QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    // Converted from UTF-8 because the phrases have accents. On failure the missing phrase and the
    // whole extracted text are printed.
    for (const char *parte : {"Conferência de Caixa", "Forma de Pagamento: Dinheiro", "Dispositivo: Balcão",
                              "Qtd. de operações no período: 4", "Troco da Negociação: 3.15"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(parte))) << parte << "\n" << lido.toStdString();

    p->findChild<QPushButton *>(QStringLiteral("Imprimir"))->click();
    // The receipt gets a till reduced to the kind on screen: 4 of the 6 operations, without the
    // credit lines.
    ASSERT_EQ(comprovante->caixas.size(), 1u);
    EXPECT_EQ(comprovante->caixas.front().operacoes.size(), 4u);
}

TEST_F(Conferencia, CreditInstalmentsAndReportWithoutDevice) {
    // Set before the page is built, which turns the open period of the cash test into a closed
    // one.
    caixa->dataFechamento = QDateTime(QDate(2026, 3, 5), QTime(18, 0));
    auto p = pagina(EnumFormaPagamento::cartaoCredito);
    const auto linhas = p->findChildren<OperacaoFormaPagamentoWidget *>();
    ASSERT_EQ(linhas.size(), 2);
    // The single-payment line at 14:10 precedes the three-instalment line at 14:20, although it
    // was added after it. The trailing space is part of the expected text.
    EXPECT_EQ(linhas[0]->findChild<QLabel *>(QStringLiteral("parcelamento"))->text(), QStringLiteral("À vista "));
    EXPECT_EQ(linhas[1]->findChild<QLabel *>(QStringLiteral("parcelamento"))->text(), QStringLiteral("Parcelado em 3X"));
    foto(p.get(), QStringLiteral("conferencia_credito"));
    // Asks the controller for the report directly, so nothing goes to the exporter. No device name
    // was given, and the filters drop from three to two.
    const Report r = p->controller().gerarReport();
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].value, QStringLiteral("05/03/2026 08:00 até 05/03/2026 18:00"));
    // The two spaces between the identifier and the instalments belong to the report's text.
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("Negociação: 3.15  Parcelado em 3X"));

    // Covers the remaining cases of the period filter: an end alone gives "até", and no bounds
    // give no filter at all.
    EXPECT_EQ(filtroPeriodo(std::nullopt, QDateTime(QDate(2026, 3, 5), QTime(18, 0)))->value, QStringLiteral("até 05/03/2026 18:00"));
    EXPECT_FALSE(filtroPeriodo(std::nullopt, std::nullopt));
    // Emptied while the page is already open: the controller shares this fake and meets the
    // missing company when the button is clicked, so the error replaces the export.
    empresa->empresa.reset();
    EXPECT_TRUE(erroAoClicar(p.get(), QStringLiteral("Compartilhar")).contains(QStringLiteral("Não foi possível carregar os dados da empresa.")));
}

namespace {

// Returns devices in the order they were added, which leaves any sorting to the code under test.
struct FakeDispositivos : IDispositivoClienteService {
    QList<DispositivoClienteDto> lista;
    QList<DispositivoClienteDto> getAll() const override { return lista; }
    void add(const QString &nome, const QString &id) {
        DispositivoClienteDto d;
        d.nome = nome;
        d.idDispositivo = id;
        lista << d;
    }
};

}  // namespace

TEST(CaixaDispositivos, ListsDevicesOnlyWithCloudSyncAndSeveralDevices) {
    BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kEste); });
    bool nuvem = true;
    // Captures nuvem by reference, so flipping the variable later changes the answer without
    // registering the query again.
    BaseDtoFields::setCloudSyncActiveQuery([&] { return nuvem; });
    auto dispositivos = std::make_shared<FakeDispositivos>();
    dispositivos->add(QStringLiteral("Ônibus"), QStringLiteral("d-onibus"));
    dispositivos->add(QStringLiteral("caixa 2"), QStringLiteral("d-caixa2"));
    dispositivos->add(QStringLiteral("Balcão"), kEste);
    QStringList idas;
    // The first callback replaces the current route and the second pushes a new one. The prefix
    // written into idas lets the checks tell them apart; the device name is recorded for pushes
    // only.
    FechamentoCaixaBuscaController::Navegacao nav{
        [&](const QString &path, const QVariantMap &a) {
            idas << QStringLiteral("replace ") + path + QStringLiteral(" ") + a.value(QStringLiteral("id_dispositivo")).toString();
        },
        [&](const QString &path, const QVariantMap &a) {
            idas << QStringLiteral("push ") + path + QStringLiteral(" ") + a.value(QStringLiteral("id_dispositivo")).toString() +
                        QStringLiteral(" ") + a.value(QStringLiteral("nome_dispositivo")).toString();
        }};

    FechamentoCaixaBuscaPage page(std::make_shared<FechamentoCaixaBuscaController>(dispositivos, nav));
    page.resize(480, 400);
    page.show();
    page.iniciar();
    QStringList textos;
    for (int i = 0; i < page.lista()->count(); ++i) textos << page.lista()->item(i)->text();
    // The devices were added in the reverse of this order, so the page must have sorted them. This
    // terminal's own device is marked by a suffix.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Balcão  (Meu Dispositivo)"), QStringLiteral("caixa 2"), QStringLiteral("Ônibus")}));
    foto(&page, QStringLiteral("caixa_dispositivos"));
    // With several devices and cloud sync on, the page waits for a choice and must not navigate by
    // itself.
    EXPECT_TRUE(idas.isEmpty());
    // Sent to the viewport at the centre of row 1 ("caixa 2"), because item views receive mouse
    // events there. This exercises the real click path, and the pushed route must carry that
    // device's id and name.
    QTest::mouseClick(page.lista()->viewport(), Qt::LeftButton, {}, page.lista()->visualItemRect(page.lista()->item(1)).center());
    EXPECT_EQ(idas, QStringList{QStringLiteral("push /pdv/fechamento_caixa/totais_caixa_dispositivos d-caixa2 caixa 2")});

    // Cloud sync off, or one device only: straight to this terminal's till.
    idas.clear();
    nuvem = false;
    // Tested without a page, since the decision to skip the list is made in load(). The three
    // devices are still there, so sync being off is enough by itself to go to this terminal's
    // till.
    FechamentoCaixaBuscaController semNuvem(dispositivos, nav);
    semNuvem.load();
    EXPECT_EQ(idas, QStringList{QStringLiteral("replace /pdv/fechamento_caixa/totais_caixa ") + kEste});
    idas.clear();
    nuvem = true;
    // Sync is on again, and one device is left, the first one added ("d-onibus"). The check counts
    // a single navigation and does not look at its target.
    dispositivos->lista.resize(1);
    FechamentoCaixaBuscaController umSo(dispositivos, nav);
    umSo.load();
    EXPECT_EQ(idas.size(), 1);
    // These queries are global and the sync one refers to a local variable, so both are cleared
    // before the test returns.
    BaseDtoFields::setCloudSyncActiveQuery({});
    BaseDtoFields::setDeviceIdQuery({});
}
