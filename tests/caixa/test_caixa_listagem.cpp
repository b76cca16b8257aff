/*
 * Drives the page that lists a till's withdrawals (sangrias) and deposits (suprimentos), with its
 * controller, over records the base fixture stores. Movements are stored first, then pagina()
 * builds and shows the page, and filters, clicks or cancelar() act on it. Reads run off the UI
 * thread, so respondeu() has to stand between a filtering and the checks on its result. Dialogs
 * are answered by callbacks registered before the call that opens them, nested in the order in
 * which the dialogs appear. Printing, export and permission are fakes whose recorded calls are
 * inspected, and stored rows are checked with SQL.
 */
#include "app/app_controller.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/dialogs/dialog_motivo_cancelamento_sangria_suprimento.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/pdv_listagem_sangria_suprimento_page.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"
#include "platform/os/paths.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/caixa/caixa_fixture.h"
#include "tests/components/dialog_driver.h"
#include "tests/filters/screenshot.h"
#include "tests/pdv_listagem/vigia_janela.h"
#include "tests/support/janela.h"
#include "tests/support/guardado.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThread>

#include <tuple>

using testing_ui::waitFor;
using testing_ui::whenModal;

namespace {

// N seconds ago, squeezed into today when the day is younger than an hour:
// the list opens on today's operations, so a run just after midnight must not
// put the fixture's movements on the day before.
QDateTime haSegundos(int segundos) {
    // Early in the day, 3600 seconds are mapped onto the time since 00:00:02. At 00:10:00 an
    // argument of 3000 becomes 3000 * 598000 / 3600 = 498333 ms, which gives about 00:01:42. A
    // larger argument still gives an earlier time, so the order of movements is kept, but one
    // above 3600 can land on the day before.
    QDateTime agora = QDateTime::currentDateTime();
    qint64 desde = agora.time().msecsSinceStartOfDay();
    // The limit is one hour and five seconds, so an argument of up to 3600 can be subtracted
    // unscaled and still fall after midnight.
    if (desde > 3'605'000) return agora.addSecs(-segundos);
    if (desde < 3'000) {
        // In the first seconds of the day desde - 2000 is tiny or negative, and a negative span
        // would put the movements in the future. The sleep brings it to about 1000 ms, and the
        // clock is read again because both values are stale by then.
        QThread::msleep(3'000 - desde);
        agora = QDateTime::currentDateTime();
        desde = agora.time().msecsSinceStartOfDay();
    }
    return agora.addMSecs(-qint64(segundos) * (desde - 2'000) / 3'600);
}

QString foto(Guardado<QWidget> w, const QString &nome) {
    // Runs the event loop for a moment so that pending layout and paint events are handled before
    // the picture is taken.
    QTest::qWait(30);
    return saveScreenshot(w, nome);
}

QString textos(QWidget *w) {
    QString t;
    // The search covers the whole tree below w, hidden labels included, so a match proves that the
    // text is in the dialog, not that it can be seen. The result is a copy and stays readable
    // after the dialog is gone.
    for (auto *l : w->findChildren<QLabel *>()) t += l->text() + QStringLiteral("\n");
    return t;
}

struct FakeDispositivos : IDispositivoClienteService {
    QList<DispositivoClienteDto> getAll() const override { return {}; }
};

QString logs() {
    QString tudo;
    QDir dir(Logger::loadLogsPath());
    // The files directly in the log folder are joined, so a message is found whichever of them it
    // went to. One that cannot be opened is skipped without a failure.
    for (const auto &f : dir.entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) tudo += QString::fromUtf8(file.readAll());
    }
    return tudo;
}

}  // namespace

class Listagem : public CaixaFixture {
public:
    void SetUp() override {
        // The base has to be set up first: sangrias, suprimentos and service, handed to the
        // controller below, come from it.
        CaixaFixture::SetUp();
        comprovante = std::make_shared<FakeComprovante>();
        config = std::make_shared<FakeConfigComprovantes>();
        impressora = std::make_shared<FakeImpressoraConfig>();
        empresa = std::make_shared<FakeDadosEmpresa>();
        // The company has to be filled in before its name is set. That name comes back as the
        // subtitle of the report.
        empresa->empresa = DadosEmpresaDto{};
        empresa->empresa->nome = QStringLiteral("Mercado Aurora");
        exportador = std::make_shared<FakeReportExporter>();
        permissao = std::make_shared<FakePermissaoAdmin>();
        // The fixture keeps its own pointers to the fakes, so a test can still change an answer,
        // such as falhaGaveta, after the page is built. The permission fake is not passed here; it
        // goes to the page in pagina().
        controller = std::make_shared<PdvListagemSangriaSuprimentoController>(PdvListagemSangriaSuprimentoController::Dependencias{
            sangrias, suprimentos, service, comprovante, impressora, config, empresa, exportador});
    }

    // Returns once the first list has been read, so whatever a test wants in that list must be
    // stored before this call. The fixed window size matters to the tests that count the rows in
    // view or look at the middle of the list. A timeout is only recorded by EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    std::unique_ptr<PdvListagemSangriaSuprimentoPage> pagina(SessaoOperador sessao = {}) {
        auto p = std::make_unique<PdvListagemSangriaSuprimentoPage>(
            QStringLiteral("Sangrias e suprimentos"),
            PdvListagemSangriaSuprimentoPage::Dependencias{controller, std::make_shared<AppController>(),
                                                           std::make_shared<FakeDispositivos>(), permissao, sessao});
        p->resize(1100, 700);
        p->show();
        p->init();
        EXPECT_TRUE(respondeu());
        return p;
    }
    // The reads of the last filtering answered (they run off the UI thread).
    bool respondeu() {
        // A call made before a filtering has begun finds the flag already false and returns true
        // at once, so it belongs after refiltrar() or the click that filters. The extra 20 ms let
        // the widgets follow the new values.
        const bool ok = waitFor([&] { return !controller->filtrando.value(); }, 10000);
        QTest::qWait(20);
        return ok;
    }

    // Answers the reason dialog with a text, then `depois` for what opens next.
    void responderMotivo(const QString &motivo, std::function<void(QWidget *)> depois = {}) {
        // Both arguments are copied because the lambda runs after this method has returned. The
        // handler for the next dialog is registered before CONFIRMAR is clicked, since that click
        // can lead straight into it. A failed ASSERT leaves this lambda only, not the test.
        whenModal([motivo, depois](QWidget *m) {
            const Guardado d = qobject_cast<DialogMotivoCancelamentoSangriaSuprimento *>(m);
            ASSERT_TRUE(d);
            d->campo()->setPlainText(motivo);
            if (depois) whenModal(depois, m);
            d->findChild<QPushButton *>(QStringLiteral("CONFIRMAR"))->click();
        });
    }

    std::shared_ptr<FakeComprovante> comprovante;
    std::shared_ptr<FakeConfigComprovantes> config;
    std::shared_ptr<FakeImpressoraConfig> impressora;
    std::shared_ptr<FakeDadosEmpresa> empresa;
    std::shared_ptr<FakeReportExporter> exportador;
    std::shared_ptr<FakePermissaoAdmin> permissao;
    std::shared_ptr<PdvListagemSangriaSuprimentoController> controller;
};

TEST_F(Listagem, FiltersBalanceAndReport) {
    const QDateTime agora = QDateTime::currentDateTime();
    service->abrirCaixa(kEste, 100, haSegundos(3000));
    // The fixture helper stores the row, so the note is added by updating that same row. The
    // reason of the cancelled withdrawal is set on the record before deleteRecord(), which stores
    // it with the deletion, as the second report shows.
    SangriaDto s = sangria(-30, haSegundos(2000));
    s.observacao = QStringLiteral("troco para o banco");
    sangriaRepo->update(s);
    suprimento(20, haSegundos(1000));
    auto cancelada = sangria(-5, haSegundos(500));
    cancelada.motivoExclusao = QStringLiteral("lançada em dobro");
    sangriaRepo->deleteRecord(cancelada);

    auto p = pagina();
    EXPECT_EQ(controller->operacoes.value().size(), 4u);
    // 100 - 30 + 20 - 5 = 85. The cancelled withdrawal is part of this sum while the list shows
    // both situations, unlike the till's own cash total, which leaves cancelled ones out.
    EXPECT_DOUBLE_EQ(controller->valorTotalOperacoes(), 85);
    EXPECT_EQ(p->findChild<QLabel *>(QStringLiteral("Saldo"))->text(), ext::money(85));
    // Newest first; the cancelled one labelled and struck through.
    const auto lista = controller->operacoes.value();
    // Compares neighbours, which is enough to prove the whole order. Equal times are allowed.
    for (size_t i = 1; i < lista.size(); ++i)
        EXPECT_GE(*movimento(lista[i - 1]).fields.dataHoraCriado, *movimento(lista[i]).fields.dataHoraCriado);
    EXPECT_EQ(p->findChildren<QLabel *>(QStringLiteral("Cancelada")).size(), 1);
    foto(p.get(), QStringLiteral("sangrias_suprimentos"));
    p->findChild<QPushButton *>(QStringLiteral("Btn Filtros"))->click();
    foto(p.get(), QStringLiteral("sangrias_suprimentos_filtros"));

    // Index 0 means withdrawals only in the first filter and completed operations in the second,
    // which leaves just the -30. The page reads the new choice when refiltrar() is called.
    p->filtros().tipo.setItemSelecionado(0);
    p->filtros().situacao.setItemSelecionado(0);
    p->refiltrar();
    ASSERT_TRUE(respondeu());
    ASSERT_EQ(controller->operacoes.value().size(), 1u);
    EXPECT_DOUBLE_EQ(controller->valorTotalOperacoes(), -30);
    Report r = controller->gerarReport();
    EXPECT_EQ(r.title, QStringLiteral("Sangrias"));
    EXPECT_EQ(r.subtitle, QStringLiteral("Mercado Aurora"));
    // The blank before the line break belongs to the expected text; the cancelled row further down
    // has none there.
    EXPECT_EQ(r.rows.front()[1].toString(), QStringLiteral("Sangria \nObservação: troco para o banco"));
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[1].label + r.filters[1].value, QStringLiteral("Situação das operações: Concluídas"));

    // Index 2 brings back both kinds and index 1 keeps only cancelled operations, so the single
    // row is the -5 with its reason. The title follows the kind filter, not the kinds of the rows
    // found.
    p->filtros().tipo.setItemSelecionado(2);
    p->filtros().situacao.setItemSelecionado(1);
    p->refiltrar();
    ASSERT_TRUE(respondeu());
    r = controller->gerarReport();
    EXPECT_EQ(r.title, QStringLiteral("Sangrias e Suprimentos"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows.front()[1].toString(), QStringLiteral("Sangria (cancelada)\nMotivo: lançada em dobro"));
    EXPECT_EQ(r.columns[0].customTotalizador, QStringLiteral("Qtd.: 1"));
    // "Exportar para PDF" of the shared export button, by clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    const Guardado exportar = p->findChild<ExportarButtonWidget *>();
    ASSERT_TRUE(exportar);
    // The first click opens the options, and opcao(0) is checked before it is clicked in turn. The
    // fake exporter then holds one PDF, and the flag for a running report must be down again.
    pela_janela::clicar(exportar);
    ASSERT_TRUE(exportar->opcao(0));
    pela_janela::clicar(exportar->opcao(0));
    EXPECT_EQ(exportador->pdfs.size(), 1u);
    EXPECT_FALSE(controller->gerandoRelatorio.value());

    // A period without movements: the empty state, a zero balance, no export.
    p->filtros().periodo.setDataHoraInicial(agora.addDays(-10));
    // The range ends nine days ago while the movements are recent, so none matches whatever the
    // other two filters still hold.
    p->filtros().periodo.setDataHoraFinal(agora.addDays(-9));
    p->refiltrar();
    ASSERT_TRUE(respondeu());
    EXPECT_TRUE(controller->operacoes.value().empty());
    EXPECT_EQ(p->findChild<QLabel *>(QStringLiteral("Saldo"))->text(), ext::money(0));
    EXPECT_FALSE(p->findChild<QPushButton *>(QStringLiteral("Exportar"))->isVisible());
    foto(p.get(), QStringLiteral("sangrias_suprimentos_vazio"));
}

TEST_F(Listagem, OneFilteringDrawsEachMovementOnceAndOnlyThoseInView) {
    service->abrirCaixa(kEste, 1000, haSegundos(3000));
    // The amounts run from -1, the oldest, to -40, the newest, and all differ. That lets an amount
    // stand for its row when repeated drawings are looked for.
    for (int i = 1; i <= 40; ++i) sangria(-i, haSegundos(2000 - i * 10));
    auto p = pagina();
    // With the opening float, a supply.
    const size_t listadas = controller->operacoes.value().size();
    ASSERT_EQ(listadas, 41u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    // Created after the first list is drawn, so that what it notes comes from the filtering
    // started below.
    VigiaDaJanela vigia([] { return false; }, QStringLiteral("Linha Operacao"), QStringLiteral("valor"));
    pela_janela::clicar(p->findChild<QPushButton *>(QStringLiteral("Btn Filtros")));
    auto *painel = qobject_cast<FiltrosWidget *>(p->findChild<QWidget *>(QStringLiteral("Filtros Sangria Suprimento")));
    ASSERT_TRUE(painel);
    pela_janela::clicar(painel->filtrarButton());
    ASSERT_TRUE(respondeu());
    ASSERT_EQ(controller->operacoes.value().size(), listadas);
    // A set drops repeats, so equal sizes mean that no amount was noted twice. The bounds that
    // follow ask for 3 to 39 rows out of 41, which proves that something was drawn but not the
    // whole list.
    EXPECT_EQ(QSet<QString>(vigia.cartoes.begin(), vigia.cartoes.end()).size(), vigia.cartoes.size())
        << vigia.cartoes.join(", ").toStdString();
    EXPECT_GT(vigia.cartoes.size(), 2);
    EXPECT_LT(vigia.cartoes.size(), 40) << "rows made for movements out of view";
    foto(p.get(), QStringLiteral("sangrias_suprimentos_muitas"));
}

TEST_F(Listagem, RefusedGrantWritesNothing) {
    service->abrirCaixa(kEste, 100, haSegundos(3000));
    const auto s = sangria(-30, haSegundos(100));
    OperadorDto caixa;
    caixa.fields.id = generateUuidV1();
    caixa.nome = QStringLiteral("Ana");
    // The first function answers whether the operator is an administrator, the second who it is.
    // The operator is captured by value, so the session does not depend on this local variable.
    SessaoOperador sessao{[] { return false; }, [caixa] { return std::optional<OperadorDto>(caixa); }};
    auto p = pagina(sessao);
    // A non-administrator's operator filter is fixed to themself.
    EXPECT_EQ(p->filtros().operador.operador.value()->nome, QStringLiteral("Ana"));
    EXPECT_FALSE(p->filtros().operador.operadorAdmin.value());

    // The grant is refused after the reason has been confirmed. The blanks around the reason are
    // there to show that it reaches the permission request trimmed.
    permissao->resposta = false;
    responderMotivo(QStringLiteral("  erro de digitação  "));
    p->cancelar(s, nullptr);
    ASSERT_EQ(permissao->pedidos.size(), 1);
    // The request is recorded as parts joined by a bar. Only its beginning is compared, because
    // the amount follows the last words.
    EXPECT_TRUE(permissao->pedidos.front().startsWith(QStringLiteral(
        "Autenticação necessária|Uma autenticação adicional é necessária para o cancelamento de sangria.\n"
        "Motivo do cancelamento: erro de digitação|Permissão concedida para cancelar uma sangria no valor de ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sangria WHERE data_hora_deletado IS NOT NULL")).toInt(), 0);
    EXPECT_TRUE(comprovante->chamadas.isEmpty());
}

TEST_F(Listagem, CancellationChecks) {
    const QDateTime agora = QDateTime::currentDateTime();
    const auto antes = sangria(-1, haSegundos(5000));
    // EXPECT_THROW checks the type alone, so the inner handler compares the message and throws
    // again for the outer check. This has to run before the till is opened below, as it expects
    // the device to have none.
    EXPECT_THROW(
        {
            try {
                controller->validarExclusao(antes);
            } catch (const AppException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Não foi encontrado um fechamento de caixa atual para este dispositivo."));
                throw;
            }
        },
        AppException);
    service->abrirCaixa(kEste, 100, haSegundos(3000));
    // The till holds 100 - 110 + 20 = 10. Removing the deposit of 20 would leave -10, so it is
    // refused. The -1 of the other device is not in that sum.
    sangria(-110, haSegundos(2000));
    const auto grande = suprimento(20, haSegundos(1000));
    const auto outro = sangria(-1, haSegundos(900), kOutro);

    struct Caso {
        OperacaoSangriaSuprimento op;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {outro, QStringLiteral("Não é possível excluir uma sangria de outro dispositivo.")},
        {antes, QStringLiteral("Não é possível excluir uma sangria de um caixa já fechado")},
        {grande, QStringLiteral("Não é possível excluir este suprimento pois o valor do caixa ficará negativo.\n"
                                "Valor do suprimento: ") +
                     ext::money(20) + QStringLiteral("\nValor em caixa: ") + ext::money(10)},
    };
    for (const auto &c : casos) {
        // Stays empty when nothing is thrown, so a refusal that does not come shows up as a
        // mismatch with the expected text.
        QString mensagem;
        try {
            controller->validarExclusao(c.op);
        } catch (const AppException &e) {
            mensagem = e.message();
        }
        EXPECT_EQ(mensagem, c.mensagem);
    }
    // Shown in the error dialog over the still open details; nothing asked further.
    auto p = pagina();
    QString mostrado;
    // Registered before cancelar(), which returns only after the dialog is closed; the captured
    // references are therefore still valid when the handler runs.
    whenModal([&](Guardado<QWidget> m) {
        mostrado = textos(m);
        foto(m, QStringLiteral("sangrias_suprimento_recusado"));
        static_cast<QDialog *>(m.data())->reject();
    });
    p->cancelar(grande, nullptr);
    EXPECT_TRUE(mostrado.contains(ext::money(20)) && mostrado.contains(ext::money(10))) << mostrado.toStdString();
    // A supply equal to the till's total is accepted.
    suprimento(-10 + 10, haSegundos(800));
    // A positive amount adds to the till even when recorded as a withdrawal: 10 + 0 + 10 = 20.
    // Taking out the deposit of 20 leaves exactly 0, which is not negative.
    sangria(10, haSegundos(700));
    EXPECT_NO_THROW(controller->validarExclusao(grande));
}

TEST_F(Listagem, CancellationOpensTheDrawerAndADisabledOneOnlyLogs) {
    service->abrirCaixa(kEste, 100, haSegundos(3000));
    const auto primeira = sangria(-30, haSegundos(200));
    const auto segunda = sangria(-20, haSegundos(100));
    impressora->habilitar();
    auto p = pagina();

    // Walks one cancellation through reason, confirmation and steps dialog, and returns the number
    // of steps. The count is set inside the innermost handler while p->cancelar() is still
    // running, and stays 0 if the steps dialog never opens.
    auto cancelar = [&](const SangriaDto &s, const QString &motivo) {
        int passos = 0;
        responderMotivo(motivo, [&](Guardado<QWidget> confirmacao) {
            whenModal(
                [&](QWidget *m) {
                    const Guardado dialog = qobject_cast<StepperLoadingDialog *>(m);
                    ASSERT_TRUE(dialog);
                    // The close button becomes enabled when the steps are done, so counting them
                    // or clicking earlier would be too soon.
                    waitFor([&] { return dialog->closeButton() && dialog->closeButton()->isEnabled(); });
                    passos = dialog->controller()->steps.value().size();
                    foto(dialog, QStringLiteral("sangria_cancelada"));
                    dialog->closeButton()->click();
                },
                confirmacao);
            confirmacao->findChild<QPushButton *>(QStringLiteral("btn confirmar"))->click();
        });
        p->cancelar(s, nullptr);
        return passos;
    };

    EXPECT_EQ(cancelar(primeira, QStringLiteral("conferido")), 1);  // no cancellation receipt configured
    EXPECT_EQ(comprovante->chamadas, QStringList{QStringLiteral("gaveta")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT motivo_exclusao FROM sangria WHERE id_sangria = ?"), {*primeira.fields.id}).toString(),
              QStringLiteral("conferido"));

    // Now the drawer fails and the cancellation receipt is switched on, which makes two steps. The
    // failure must not stop the work: the second row is still cancelled, the receipt is still
    // requested and the error ends up in the log.
    comprovante->falhaGaveta = QStringLiteral("Gaveta de dinheiro desabilitada.");
    config->config.habilitadoCancelamento = true;
    EXPECT_EQ(cancelar(segunda, QString()), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sangria WHERE data_hora_deletado IS NOT NULL")).toInt(), 2);
    // An empty reason is accepted. The comparison holds for an empty text and for NULL alike, as
    // both read back as an empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT motivo_exclusao FROM sangria WHERE id_sangria = ?"), {*segunda.fields.id}).toString(),
              QString());
    EXPECT_EQ(comprovante->chamadas.last(), QStringLiteral("cancelamento -20 "));
    EXPECT_TRUE(logs().contains(QStringLiteral("Erro ao abrir gaveta:\nGaveta de dinheiro desabilitada.")));
}

TEST_F(Listagem, DetailsDialogAndLeavingTheReasonDialog) {
    // A float of 0 stores no deposit, so the withdrawal is the only row and the first one found is
    // the right one.
    service->abrirCaixa(kEste, 0, haSegundos(3000));
    SangriaDto s = sangria(-30, haSegundos(100));
    s.observacao = QStringLiteral("banco");
    sangriaRepo->update(s);
    auto p = pagina();
    ASSERT_EQ(controller->operacoes.value().size(), 1u);
    const Guardado linha = p->findChild<QWidget *>(QStringLiteral("Linha Operacao"));
    ASSERT_TRUE(linha);

    QString detalhes, motivo;
    whenModal([&](Guardado<QWidget> d) {
        detalhes = textos(d);
        foto(d, QStringLiteral("sangria_detalhes"));
        // The reason handler is set up before EXCLUIR is clicked, because that click opens the
        // next dialog. Leaving it with reject() has to close the details as well, which the check
        // on the active modal widget confirms.
        whenModal(
            [&](Guardado<QWidget> m) {
                motivo = textos(m);
                foto(m, QStringLiteral("sangria_motivo"));
                static_cast<QDialog *>(m.data())->reject();  // CANCELAR
            },
            d);
        d->findChild<QPushButton *>(QStringLiteral("EXCLUIR"))->click();
    });
    QTest::mouseClick(linha, Qt::LeftButton);
    ASSERT_TRUE(respondeu());
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Informações da sangria"))) << detalhes.toStdString();
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Observação:")));
    EXPECT_TRUE(detalhes.contains(ext::money(-30)));
    EXPECT_TRUE(motivo.contains(QStringLiteral("Motivo do cancelamento")));
    // Nothing written; the details closed and the list was read again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sangria WHERE data_hora_deletado IS NOT NULL")).toInt(), 0);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(controller->operacoes.value().size(), 1u);
}

// The newest withdrawals are one line each, the older ones carry a note of
// three lines: the rows not made yet count far from what they measure.
TEST_F(Listagem, CancellingAMovementFromItsDetailsKeepsTheListWhereItWas) {
    service->abrirCaixa(kEste, 1000, haSegundos(3000));
    // Row 1 is 2490 seconds old and row 120 is 1300, so in a list with the newest first the 80
    // rows with a three-line note come before the 40 without one. The amounts all differ and
    // identify the rows.
    for (int i = 1; i <= 120; ++i) {
        SangriaDto s = sangria(-i, haSegundos(2500 - i * 10));
        if (i <= 40) continue;
        s.observacao = QStringLiteral("Troco para o banco\nconferido por Ana\nenvelope %1").arg(i);
        sangriaRepo->update(s);
    }
    auto p = pagina();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    auto *lista = p->findChild<QAbstractScrollArea *>(QStringLiteral("Lista Operacoes"));
    ASSERT_TRUE(lista);
    // The row at the middle of the view: its amount, where it starts, the row itself.
    auto linhaNoMeio = [&]() -> std::tuple<QString, int, QWidget *> {
        // childAt() gives the innermost widget at that point, often a label, so the loop climbs to
        // the row that holds it. A point that lies on no row gives a null pointer, which the
        // callers assert on.
        const QPoint meio(40, lista->viewport()->height() / 2);
        for (QWidget *w = lista->viewport()->childAt(meio); w; w = w->parentWidget())
            if (w->objectName() == QLatin1String("Linha Operacao"))
                return {w->findChild<QLabel *>(QStringLiteral("valor"))->text(), w->mapTo(lista->viewport(), QPoint()).y(), w};
        return {QString(), 0, nullptr};
    };
    // The second scroll starts from where the first one left the list, so the two rounds cancel
    // different rows at different depths.
    for (int passos : {8, 30}) {
        SCOPED_TRACE(passos);
        pela_janela::rolar(lista->viewport(), -passos);
        const auto [valor, y, linha] = linhaNoMeio();
        ASSERT_TRUE(linha);
        // Details → EXCLUIR SANGRIA → reason → confirmation → the steps, closed.
        whenModal([&](Guardado<QWidget> detalhes) {
            // Each handler is registered inside the one before it and ahead of the click that
            // opens its dialog. The order of the nesting is the order of the dialogs.
            whenModal(
                [&, detalhes](Guardado<QWidget> motivo) {
                    whenModal(
                        [&](Guardado<QWidget> confirmacao) {
                            whenModal(
                                [&](QWidget *m) {
                                    const Guardado passosDialog = qobject_cast<StepperLoadingDialog *>(m);
                                    ASSERT_TRUE(passosDialog);
                                    waitFor([&] { return passosDialog->closeButton() && passosDialog->closeButton()->isEnabled(); });
                                    passosDialog->closeButton()->click();
                                },
                                confirmacao);
                            confirmacao->findChild<QPushButton *>(QStringLiteral("btn confirmar"))->click();
                        },
                        motivo);
                    qobject_cast<DialogMotivoCancelamentoSangriaSuprimento *>(motivo)->campo()->setPlainText(QStringLiteral("conferido"));
                    motivo->findChild<QPushButton *>(QStringLiteral("CONFIRMAR"))->click();
                },
                detalhes);
            detalhes->findChild<QPushButton *>(QStringLiteral("EXCLUIR"))->click();
        });
        pela_janela::clicar(linha, QPoint(40, 8));
        // The list is looked at only when no dialog is left and the reading that follows the
        // cancellation has answered. The row is then searched for again, since the widget found
        // earlier may have been replaced.
        ASSERT_TRUE(waitFor([&] { return !QApplication::activeModalWidget(); }, 15000));
        ASSERT_TRUE(respondeu());
        const auto [valorDepois, yDepois, linhaDepois] = linhaNoMeio();
        // Same amount at the same height means that the list did not move, even by a pixel.
        EXPECT_EQ(valorDepois, valor);
        EXPECT_EQ(yDepois, y);
        ASSERT_TRUE(linhaDepois);
        EXPECT_TRUE(linhaDepois->findChild<QLabel *>(QStringLiteral("Cancelada"))) << "the row cancelled is not the one in sight";
    }
}
