// The fiscal notes report over stored notes of both models and every
// situation: what each filter lists and sums, the order by series and number,
// a failed query that keeps rows and filter lines, the export read back, and
// the page opened with a period argument while the flag is set and while not.
#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/modules/relatorios/submodules/notas_fiscais/notas_fiscais_rel_page.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/csv/csv_report.h"
#include "app/shared/reports/pdf/report/pdf_report.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "platform/os/installation_settings.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QFile>

using namespace relatorios_teste;

namespace {

// model, series, number, issued, value, situation; "deleted" ones are never listed.
struct Nota {
    // Stored both as the row's id and as its access key, which lets the tests recognise a listed
    // note by its key.
    const char *id;
    // 65 is listed as NFC-e and 55 as NF-e; the column receives the number as text.
    int modelo;
    int serie, numero;
    // Also stored as the creation time and, for a deleted note, as the deletion time.
    QDateTime emissao;
    double valor;
    // The cases below rely on 0 for not sent, 1 for authorised and 3 for cancelled.
    int situacao;
    bool deletada = false;
};

// Writes the rows by plain SQL, so a test can have any situation or date without issuing a note.
// The values must keep the order of the columns, leaving out the two fixed in the statement:
// is_ambiente_producao is 0 and cnf is '1'.
void guardar(Database &db, const std::vector<Nota> &notas) {
    for (const Nota &n : notas)
        db.execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, data_hora_deletado, modelo, "
                                  "is_ambiente_producao, chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, "
                                  "situacao, id_dispositivo) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, '1', ?, ?, ?)"),
                   {QString::fromLatin1(n.id), dateTimeToIso(n.emissao),
                    n.deletada ? QVariant(dateTimeToIso(n.emissao)) : QVariant(), QString::number(n.modelo),
                    QString::fromLatin1(n.id), n.serie, n.numero, dateTimeToIso(n.emissao), n.valor, n.situacao, kDispositivo1});
}

// Month and day come first and the year is fixed: em(3, 2, 23, 59, 59, 500) is 2 March 2026, half
// a second before midnight.
QDateTime em(int m, int d, int h, int min, int s = 0, int ms = 0) { return QDateTime(QDate(2026, m, d), QTime(h, min, s, ms)); }

// Six of these count for 1 and 2 March: 100 + 50 + 30 + 200 + 20 + 5 = 405. The deleted 999 and
// the earlier 70 would show in the total at once if they slipped in.
const std::vector<Nota> kNotas = {
    {"nfce-a", 65, 1, 10, em(3, 2, 9, 0), 100, 1},
    {"nfce-b", 65, 1, 11, em(3, 2, 23, 59, 59, 500), 50, 3},  // cancelled, at the last half second of the day
    {"nfce-c", 65, 2, 3, em(3, 1, 10, 0), 30, 0},
    {"nfe-a", 55, 1, 7, em(3, 1, 11, 0), 200, 1},
    {"nfe-b", 55, 1, 8, em(3, 1, 12, 0), 20, 2},
    {"nfce-d", 65, 1, 12, em(3, 1, 13, 0), 5, 9},
    {"nfce-x", 65, 1, 13, em(3, 1, 14, 0), 999, 1, true},
    {"nfce-fora", 65, 1, 9, em(2, 28, 23, 0), 70, 1},  // before the period
};

// Gives each test a fresh directory and store filled with kNotas, and turns the controller's
// asynchronous query into a call that returns its error text.
class NotasFiscaisRel : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        loja_ = std::make_unique<Loja>();
        guardar(loja_->db(), kNotas);
    }
    void TearDown() override {
        // The reverse of SetUp: the store goes first, then the database is closed, and only then
        // is the directory holding it released.
        loja_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    QString consultar(NotasFiscaisRelController &c, const FiltroNotasFiscaisRel &f) {
        // Starts as a text rather than empty, so a query that never answers is not taken for a
        // success; an empty result means that the callback came without an exception.
        QString erro = QStringLiteral("sem resposta");
        bool fim = false;
        c.filtrar(f, [&](std::exception_ptr e) {
            erro = e ? currentExceptionText(e) : QString();
            fim = true;
        });
        EXPECT_TRUE(esperar([&] { return fim; }));
        return erro;
    }
    static QStringList ids(const NotasFiscaisRelController &c) {
        QStringList out;
        for (const auto &n : c.notasFiscais.value()) out << n.chaveAcesso;
        return out;
    }
    std::unique_ptr<ScopedBaseDir> dir_;
    std::unique_ptr<Loja> loja_;
    // Handed to the controller through the store's services, it keeps the exported reports so that
    // a test can turn them into files itself.
    std::shared_ptr<ExportadorGravado> exportador_ = std::make_shared<ExportadorGravado>();
};

// One controller serves all the cases, so each query must also replace the rows, count and total
// left by the one before.
TEST_F(NotasFiscaisRel, SituationModelAndOrder) {
    auto c = std::make_unique<NotasFiscaisRelController>(std::make_shared<NotaFiscalRepositoryLocal>(), loja_->servicos(exportador_));
    struct Caso {
        const char *nome;
        // An empty situation or model means no restriction, and the two combine: authorised with
        // NFC-e leaves nfce-a alone, as nfe-a is authorised but of the other model.
        std::optional<EnumSituacaoNotaFiscal> situacao;
        std::optional<EnumModelo> modelo;
        EnumNotasFiscaisOrdenacao ordenacao;
        bool ascendente;
        QStringList esperadas;
        double total;
    };
    // By date the order follows the time of issue, whatever the model: 1 March at 10, 11, 12 and
    // 13 hours, then 2 March at 9:00 and 23:59. Descending NF-e puts the 12:00 note before the
    // 11:00 one, with 20 + 200 = 220.
    const Caso casos[] = {
        // Every situation and both models; the cancelled one counts in the total.
        {"qualquer, por data", std::nullopt, std::nullopt, EnumNotasFiscaisOrdenacao::porData, true,
         {"nfce-c", "nfe-a", "nfe-b", "nfce-d", "nfce-a", "nfce-b"}, 405},
        {"não enviada", EnumSituacaoNotaFiscal::naoEnviada, std::nullopt, EnumNotasFiscaisOrdenacao::porData, true, {"nfce-c"}, 30},
        {"NF-e", std::nullopt, EnumModelo::NFe, EnumNotasFiscaisOrdenacao::porData, false, {"nfe-b", "nfe-a"}, 220},
        {"NFC-e autorizada", EnumSituacaoNotaFiscal::autorizada, EnumModelo::NFCe, EnumNotasFiscaisOrdenacao::porData, true,
         {"nfce-a"}, 100},
        // Series Z-A, then number Z-A: 2/3, then 1/12, 1/11, 1/10, 1/8 and 1/7.
        {"núm/série Z-A", std::nullopt, std::nullopt, EnumNotasFiscaisOrdenacao::porNumSerie, false,
         {"nfce-c", "nfce-d", "nfce-b", "nfce-a", "nfe-b", "nfe-a"}, 405},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroNotasFiscaisRel f;
        f.inicio = em(3, 1, 0, 0);
        // The end includes the last millisecond. With 23:59:59.000, nfce-b at 23:59:59.500 would
        // drop out and the total would be 355 instead of 405.
        f.fim = QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 999));
        f.situacao = caso.situacao;
        f.modelo = caso.modelo;
        f.ordenacao = caso.ordenacao;
        f.ascendente = caso.ascendente;
        ASSERT_EQ(consultar(*c, f), QString());
        const QStringList obtidas = ids(*c);
        EXPECT_EQ(obtidas, caso.esperadas);
        EXPECT_DOUBLE_EQ(c->valorTotalNotasFiscais.value(), caso.total);
        EXPECT_EQ(c->qtdNotasFiscais.value(), int(obtidas.size()));
    }
}

// Filter lines and columns read back from the PDF and the CSV; a failure
// afterwards keeps both.
TEST_F(NotasFiscaisRel, ExportAndAFailedQuery) {
    auto c = std::make_unique<NotasFiscaisRelController>(std::make_shared<NotaFiscalRepositoryLocal>(), loja_->servicos(exportador_));
    FiltroNotasFiscaisRel f;
    // No start is set, so the period line must read "até" with the end alone. The note of 28
    // February is now inside the period, and it is its situation that keeps it out.
    f.fim = QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 999));
    f.modelo = EnumModelo::NFCe;
    f.situacao = EnumSituacaoNotaFiscal::cancelada;
    ASSERT_EQ(consultar(*c, f), QString());
    ASSERT_EQ(ids(*c), QStringList{"nfce-b"});
    c->exportarParaPdf();
    c->exportarParaCsv(nullptr);
    ASSERT_EQ(exportador_->pdfs.size(), 1u);
    ASSERT_EQ(exportador_->csvs.size(), 1u);
    const QString pdf = testOutputDir() + QStringLiteral("/notas_fiscais.pdf");
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(PdfReport::fromReport(exportador_->pdfs.back()).generatePdfDocument());
    // Closing writes out what is still buffered before pdfText opens the file by its path.
    arquivo.close();
    const QString texto = pdfText(pdf);
    for (const QString &parte : {QStringLiteral("Notas fiscais de vendas"), QStringLiteral("Mercado Aurora"),
                                 QStringLiteral("Período: até 02/03/2026 23:59"), QStringLiteral("Situação da venda: Cancelada"),
                                 QStringLiteral("Modelo: NFC-e"), QStringLiteral("Total: "), QStringLiteral("02/03/2026 23:59")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    // The loop above has already looked for both texts; a missing one would give -1 here and could
    // pass as coming first.
    EXPECT_LT(texto.indexOf(QStringLiteral("Período:")), texto.indexOf(QStringLiteral("Situação da venda:")));
    const auto csv = readCsv(CsvReport::fromReport(exportador_->csvs.back()).generate().absoluteFilePath());
    // The heading, the one cancelled note and a closing line with the total.
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv.front(), (QStringList{"Emissão", "Modelo", "Situação", "Número", "Série", "Valor R$"}));
    EXPECT_EQ(csv[1], (QStringList{"02/03/2026 23:59", "NFC-e", "Cancelada", "11", "1", "50,00"}));
    EXPECT_EQ(csv.back().last(), QStringLiteral("50,00"));

    // Taken before the failure, to be compared with the lines the controller gives after it.
    const auto linhas = c->gerarReport().filters;
    // With its table renamed, the next query must fail; the name is put back right after it.
    loja_->db().execute(QStringLiteral("ALTER TABLE nota_fiscal RENAME TO nota_fiscal_fora"));
    FiltroNotasFiscaisRel outro;
    // This filter differs in period, model and situation, so if the controller adopted it despite
    // the error, the filter lines would change.
    outro.inicio = em(3, 1, 0, 0);
    EXPECT_NE(consultar(*c, outro), QString());
    loja_->db().execute(QStringLiteral("ALTER TABLE nota_fiscal_fora RENAME TO nota_fiscal"));
    // The earlier result still counts as filtered, and loading has ended although the query
    // failed.
    EXPECT_TRUE(c->filtrado.value());
    EXPECT_FALSE(c->loading.value());
    EXPECT_EQ(ids(*c), QStringList{"nfce-b"});
    const auto depois = c->gerarReport().filters;
    // The loop indexes both lists by the size of the second, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(depois.size(), linhas.size());
    for (size_t i = 0; i < depois.size(); ++i) EXPECT_EQ(depois[i].value, linhas[i].value);
}

// The page inside the program: with "filtro_periodo" 1 and the flag set it
// lists the last seven days at once and clears the flag; opened again with
// the flag down it opens its drawer and queries nothing.
class NotasFiscaisTela : public NoPrograma {
protected:
    void semear() override {
        // With today counted, seven days begin at midnight six days ago, the very moment of
        // "seis-dias", so it checks that the start is included. "oito-dias" lies outside; with it
        // the total would be 70 instead of 30.
        const QDateTime agora = QDateTime::currentDateTime();
        guardar(loja_->db(), {{"hoje", 65, 1, 1, agora, 10, 1},
                              {"seis-dias", 55, 1, 2, QDateTime(agora.date().addDays(-6), QTime(0, 0)), 20, 3},
                              {"oito-dias", 65, 1, 3, agora.addDays(-8), 40, 1}});
    }
    // Both visits use the same route and argument, so the flag alone accounts for their
    // difference. The page found may be null, which the callers check.
    NotasFiscaisRelPage *abrir() {
        EXPECT_TRUE(nav().push(QStringLiteral("/relatorios/notas_fiscais"), QVariantMap{{QStringLiteral("filtro_periodo"), 1}}));
        return pagina<NotasFiscaisRelPage>();
    }
};

TEST_F(NotasFiscaisTela, PeriodArgumentWithAndWithoutTheFlag) {
    auto app = modular::Modular::get<AppController>();
    // Set before the page is opened, since opening uses it up: the flag is expected to be down
    // once the list has loaded.
    app->abrirRelatorioDireto = true;
    Guardado<NotasFiscaisRelPage> p = abrir();
    ASSERT_TRUE(p);
    // Both conditions are needed, so that the list is read from a finished query and not during
    // one.
    ASSERT_TRUE(esperar([&] { return p->controller().filtrado.value() && !p->controller().loading.value(); }));
    EXPECT_FALSE(app->abrirRelatorioDireto);
    QStringList chaves;
    for (const auto &n : p->controller().notasFiscais.value()) chaves << n.chaveAcesso;
    EXPECT_EQ(chaves, (QStringList{"seis-dias", "hoje"}));
    // Leaves time for a drawer that opens late, which an immediate check would miss.
    QTest::qWait(50);
    EXPECT_FALSE(p->gavetaFiltros() && p->gavetaFiltros()->isVisible());
    EXPECT_TRUE(p->exportar()->isVisible());
    const QImage tela = screenshot::save(janela(), testOutputDir() + QStringLiteral("/notas_fiscais_tela.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("Notas fiscais de vendas")));
    // Here the number comes before the series: 2/1 is note 2 of series 1.
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("NF-e Núm/Série: 2/1")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, QStringLiteral("Cancelada")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), tela, ext::money(30)));

    // Back on the dashboard, the report's module and its controller go.
    QPointer<NotasFiscaisRelPage> antiga(p);
    ASSERT_TRUE(nav().popPage(nav().currentPage()));
    ASSERT_TRUE(esperar([&] {
        // Deferred deletions are delivered by hand, because a test that waits without returning to
        // the main event loop may otherwise never see the old page destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return antiga.isNull() && nav().currentPath() == QLatin1String("/dashboard/");
    }));
    // The flag was cleared by the first visit and is not set again, so the same argument must now
    // lead to the drawer.
    p = abrir();
    ASSERT_TRUE(p);
    ASSERT_TRUE(esperar([&] { return p->gavetaFiltros() && p->gavetaFiltros()->isVisible(); }));
    // A query started by mistake gets time to finish, so that the check on filtrado means
    // something.
    QTest::qWait(100);
    EXPECT_FALSE(p->controller().filtrado.value());
    // Covers both visits, as the error dialogs are collected over the whole test.
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
