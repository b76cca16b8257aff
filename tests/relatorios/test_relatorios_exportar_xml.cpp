// The fiscal XML export over notes issued against the local tax authority:
// an authorised NFC-e, a cancelled one and a voided range as processed
// documents in their folders, each valid against the official schemas with
// its signature; a note without its XML and a key holding a path each give
// an error line before the user shares; the DANFE files refuse that key too.
#include "app/modules/relatorios/submodules/exportar_xml/controllers/exportar_xml_controller.h"
#include "app/modules/relatorios/submodules/exportar_xml/exportar_xml_page.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/components/filtros/periodo_widget.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/fiscal/nota_fiscal_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/guardado.h"
#include "tests/support/screenshot_checks.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the XML export through notes that really pass through issuing, cancelling and voiding,
// then checks the ZIP that reaches the sharing step. Before each test, SetUp leaves one authorised
// note, one cancelled note and one voided range in store; a test adds the two faulty notes itself
// when it needs the question. The export service is built on the fixture's note repository, so it
// reads what those steps saved. The tests reach it through a controller whose question, sharing
// and task runner are replaced by lambdas, or through the page with its real dialog.
class ExportarXml : public NotaFiscalFixture {
protected:
    void SetUp() override {
        NotaFiscalFixture::SetUp();
        autorizada_ = service->emitir(nota(500));
        cancelada_ = service->emitir(nota(501));
        // The cancellation works on the note as issued, and its result replaces it, so the member
        // ends up holding the cancelled state.
        cancelada_ = service->cancelar(cancelada_);
        NotaFiscalInutilizacaoDto faixa;
        // Series 2 keeps the range apart from the notes, which are in series 1. Its ends come back
        // in the exported name: 1 to 3 becomes 2_000000001a000000003.xml.
        faixa.numeracaoInicial = 1;
        faixa.numeracaoFinal = 3;
        faixa.serie = 2;
        faixa.modelo = EnumModelo::NFCe;
        faixa.justificativa = QStringLiteral("Falha no sistema ao emitir as notas");
        faixa.dataInutilizacao = QDateTime::currentDateTime();
        faixa.dispositivo = QStringLiteral("dispositivo-teste");
        inutilizacao->saveOrUpdate(inutilizacao->inutilizar(faixa));
        // A fatal failure in SetUp keeps the test body from running, so no export is judged on
        // notes in the wrong situation.
        ASSERT_EQ(autorizada_.situacao, EnumSituacaoNotaFiscal::autorizada);
        ASSERT_EQ(cancelada_.situacao, EnumSituacaoNotaFiscal::cancelada);
    }
    // An authorised note stored without its exchange, and one whose key came in as a path.
    void semearDefeituosas() {
        NotaFiscalDto semXml = nota(502);
        // The key has its full 44 digits, so the missing XML is what the export complains about.
        semXml.chaveAcesso = QString(44, u'4');
        semXml.situacao = EnumSituacaoNotaFiscal::autorizada;
        semXml.autorizacao = {};
        notas->save(semXml);
        // Copying the authorised note leaves the key as the fault that the export reports. The
        // note must already be stored, since the result is dereferenced without a check.
        NotaFiscalDto caminho = *notas->getById(autorizada_.fields.id);
        // New base fields drop the id of the copied note; with it, the save would be aimed at the
        // authorised note that the ZIP must still contain.
        caminho.fields = BaseDtoFields{};
        caminho.numero = 503;
        caminho.chaveAcesso = QStringLiteral("../../fora");
        notas->save(caminho);
        caminho_ = caminho;
    }
    ExportarXmlService servico() const {
        return ExportarXmlService(notas, std::make_shared<NotaFiscalInutilizacaoRepositoryLocal>());
    }
    // The output is returned even after a failed run. EXPECT is used because ASSERT returns
    // without a value and cannot stand in a function that returns a string.
    static QString rodar(const QString &programa, const QStringList &args) {
        QString saida;
        EXPECT_EQ(ws::run(programa, args, &saida), 0) << saida.toStdString();
        return saida;
    }
    NotaFiscalDto autorizada_, cancelada_, caminho_;
};

// Takes one export from the question to the files: the message, the shared name, the ZIP's
// listing, then every unpacked document against its schema and signature.
TEST_F(ExportarXml, FoldersNamesSchemasAndSignatures) {
    semearDefeituosas();
    QString pergunta;
    QFileInfo compartilhado;
    QString nomeCompartilhado;
    // This local hides the fixture member of the same name, which is why the DANFE call near the
    // end is written with this->service.
    auto service = std::make_shared<ExportarXmlService>(servico());
    // The question stores its text and, by the comma operator, answers true. The last lambda runs
    // the task on the spot, so everything is recorded by the time exportar returns.
    ExportarXmlController c(
        service, [&](QWidget *, const QString &m) { return pergunta = m, true; },
        [&](QWidget *, const QFileInfo &f, const QString &n) { compartilhado = f, nomeCompartilhado = n; },
        [](QWidget *, std::function<ExportarXmlResponse()> t) { return t(); });
    // Starting one day early keeps notes issued just before midnight inside the period when the
    // date changes during the test.
    const QDate hoje = QDate::currentDate();
    c.setDataInicial(hoje.addDays(-1));
    c.setDataFinal(hoje);
    ASSERT_TRUE(c.exportar(nullptr));

    // Both faulty notes are named before sharing; the others went in.
    EXPECT_TRUE(pergunta.startsWith(QStringLiteral("Os seguintes documentos não puderam ser exportados:\n- "))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("NFC-e Série/Número: 1/502 - XML da nota fiscal não encontrado."))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("NFC-e Série/Número: 1/503 - Chave de acesso inválida."))) << pergunta.toStdString();
    // Each refused document starts its own line with a dash, so two matches mean that no good
    // document was refused as well.
    EXPECT_EQ(pergunta.count(QStringLiteral("\n- ")), 2);
    const QString nome = ExportarXmlController::nomeCompartilhamento(hoje.addDays(-1), hoje);
    EXPECT_EQ(nomeCompartilhado, nome);
    EXPECT_EQ(compartilhado.fileName(), nome + QStringLiteral(".zip"));
    // Joined to the temporary directory, the key "../../fora" would lead two levels above it, so
    // that is where a stray file is looked for.
    EXPECT_FALSE(QFileInfo::exists(QDir(getCustomTemporaryDirectory().path() + QStringLiteral("/../..")).filePath(QStringLiteral("fora.xml"))));

    const QString lista = rodar(QStringLiteral("unzip"), {QStringLiteral("-l"), compartilhado.absoluteFilePath()});
    // The cancelled note gives two entries: the note under its plain key and the cancellation
    // event with "-can" added.
    const QStringList esperados{
        QStringLiteral("DocumentosAutorizados/NFCe/") + autorizada_.chaveAcesso + QStringLiteral(".xml"),
        QStringLiteral("DocumentosCancelados/NFCe/") + cancelada_.chaveAcesso + QStringLiteral("-can.xml"),
        QStringLiteral("DocumentosCancelados/NFCe/") + cancelada_.chaveAcesso + QStringLiteral(".xml"),
        QStringLiteral("DocumentosInutilizados/NFCe/2_000000001a000000003.xml")};
    for (const QString &e : esperados) EXPECT_TRUE(lista.contains(e)) << e.toStdString() << "\n" << lista.toStdString();
    // The loop above would not notice an extra entry; the count does, with one ".xml" for each of
    // the four names.
    EXPECT_EQ(lista.count(QStringLiteral(".xml")), 4) << lista.toStdString();
    EXPECT_FALSE(lista.contains(QStringLiteral("fora")));

    // Unpacked, each file passes its schema and its signatures verify.
    const QString pasta = dir_->path() + QStringLiteral("/unzip");
    // With -o unzip overwrites without asking, so it cannot stop at a prompt.
    rodar(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), compartilhado.absoluteFilePath(), QStringLiteral("-d"), pasta});
    struct Arquivo {
        QString caminho, schema, id;
    };
    // The indexes follow the order of esperados. The cancelled note is still checked as an
    // ordinary processed note; its event has a schema and a signed element of its own.
    const Arquivo arquivos[] = {
        {esperados[0], QStringLiteral("procNFe_v4.00.xsd"), QStringLiteral("infNFe")},
        {esperados[1], QStringLiteral("procEventoCancNFe_v1.00.xsd"), QStringLiteral("infEvento")},
        {esperados[2], QStringLiteral("procNFe_v4.00.xsd"), QStringLiteral("infNFe")},
        {esperados[3], QStringLiteral("procInutNFe_v4.00.xsd"), QStringLiteral("infInut")},
    };
    for (const Arquivo &a : arquivos) {
        SCOPED_TRACE(a.caminho.toStdString());
        QFile f(pasta + QLatin1Char('/') + a.caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        EXPECT_EQ(ws::schemaErrors(xml, a.schema), QString());
        EXPECT_EQ(ws::signatureErrors(xml, a.id), QString());
        // The comparison works both ways: the voided range must start with an XML declaration and
        // the other three must not.
        EXPECT_EQ(xml.startsWith("<?xml"), a.id == QStringLiteral("infInut"));
    }

    // The DANFE files refuse the same key and write nothing.
    try {
        service->addNotaFiscalZip(caminho_);
        ADD_FAILURE() << "sem erro";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chave de acesso inválida."));
    }
    EXPECT_THROW(this->service->gerarArquivosDanfe(*caminho_.fields.id, std::nullopt, std::nullopt), AppException);
    // The search covers the unpacked files too, as they lie under the same directory. The name in
    // the message is fetched only on failure, when there is an entry to fetch.
    QDirIterator it(dir_->path(), {QStringLiteral("fora*")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

// Declining the question shares nothing; a period without documents says so.
TEST_F(ExportarXml, DeclinedOrEmpty) {
    // Without faulty notes there would be no question, and so nothing to decline.
    semearDefeituosas();
    bool compartilhou = false;
    ExportarXmlController c(
        std::make_shared<ExportarXmlService>(servico()), [](QWidget *, const QString &) { return false; },
        [&](QWidget *, const QFileInfo &, const QString &) { compartilhou = true; },
        [](QWidget *, std::function<ExportarXmlResponse()> t) { return t(); });
    try {
        // No date is set yet, so this call must end in the exception before the refusal below is
        // tried.
        c.exportar(nullptr);
        ADD_FAILURE() << "sem erro";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("As datas inicial e final devem ser selecionadas."));
    }
    c.setDataInicial(QDate::currentDate());
    c.setDataFinal(QDate::currentDate());
    // A refusal is an ordinary false, while missing dates and an empty period are exceptions.
    EXPECT_FALSE(c.exportar(nullptr));
    EXPECT_FALSE(compartilhou);
    c.setDataInicial(QDate(2024, 3, 5));
    c.setDataFinal(QDate(2024, 3, 5));
    try {
        c.exportar(nullptr);
        ADD_FAILURE() << "sem erro";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma nota fiscal encontrada neste período."));
    }
    EXPECT_EQ(ExportarXmlController::nomeCompartilhamento(QDate(2024, 3, 5), QDate(2024, 3, 5)),
              QStringLiteral("Documentos_fiscais_de_05-03-2024_a_05-03-2024"));
}

// The page: both dates picked by a tap on their fields, "Exportar" clicked;
// the confirmation names the two faulty notes and "CONTINUAR" shares the ZIP.
TEST_F(ExportarXml, ThePageAsksBeforeSharing) {
    semearDefeituosas();
    // The picker is replaced for the whole program, so the test puts the default back once the
    // dialog has been answered.
    Pickers::setDatePicker([](QWidget *, const DatePickerRequest &) { return std::optional<QDate>(QDate::currentDate()); });
    QFileInfo compartilhado;
    // The empty question leaves the real confirmation dialog in place; only the sharing is
    // replaced.
    auto c = std::make_shared<ExportarXmlController>(std::make_shared<ExportarXmlService>(servico()), ExportarXmlController::Confirmar{},
                                                     [&](QWidget *, const QFileInfo &f, const QString &) { compartilhado = f; });
    auto pagina = std::make_unique<ExportarXmlPage>(c);
    pagina->resize(480, 640);
    pagina->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pagina.get()));
    QTest::mouseClick(pagina->periodo()->inicial()->edit(), Qt::LeftButton);
    QTest::mouseClick(pagina->periodo()->final()->edit(), Qt::LeftButton);
    EXPECT_EQ(pagina->periodo()->final()->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QImage form = screenshot::save(pagina.get(), testOutputDir() + QStringLiteral("/exportar_xml_tela.png"));
    EXPECT_TRUE(screenshot::textDrawn(pagina.get(), form, QStringLiteral("Exportar XML das notas fiscais")));

    QString mensagem;
    // The timer starts before the click on "Exportar", so the dialog is found and answered even if
    // that click has not returned yet.
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<ConfirmDialog *>(w);
            if (!d || !d->isVisible()) continue;
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->text().contains(QStringLiteral("não puderam"))) mensagem = l->text();
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("CONTINUAR") && b->isVisible()) {
                    // The picture runs the loop.
                    const Guardado<QPushButton> continuar = b;
                    screenshot::save(d, testOutputDir() + QStringLiteral("/exportar_xml_confirmacao.png"));
                    // While the picture was taken, another tick may have clicked the button and
                    // closed the dialog, so the guarded pointer is tested again.
                    if (continuar) QTest::mouseClick(continuar, Qt::LeftButton);
                    // The click can destroy the dialog, so the lists of widgets being walked must
                    // not be used after it.
                    return;
                }
        }
    });
    vigia.start();
    QTest::mouseClick(pagina->botaoExportar(), Qt::LeftButton);
    // The export may still be running after the click, so the file itself is awaited, for up to 20
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return compartilhado.exists(); }, 20000));
    vigia.stop();
    Pickers::setDatePicker({});
    EXPECT_TRUE(mensagem.contains(QStringLiteral("1/502"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Chave de acesso inválida."))) << mensagem.toStdString();
    EXPECT_TRUE(compartilhado.fileName().startsWith(QStringLiteral("Documentos_fiscais_de_")));
}

}  // namespace
