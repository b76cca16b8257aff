// The administrator's authorisation on the spot and the log of requests.
#include "app/app_controller.h"
#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/temp_dir.h"

#include <QTest>

#include <QToolButton>

#include <gtest/gtest.h>

using namespace ui_teste;

namespace {

// Gives each test its own database in a temporary folder, with one administrator and one cashier.
// The cashier is the one logged in, so a request for permission always starts from somebody who
// needs another person's credentials.
class Autorizacao : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because the services below write to the database, which has to land in this
        // folder.
        dir_ = std::make_unique<ScopedBaseDir>();
        operadores_ = std::make_shared<OperadorService>();
        // The returned DTO is kept because it carries the id that the log rows are compared with.
        admin_ = operadores_->saveOrUpdate(OperadorDto(std::nullopt, "Ana Admin", "ana", "senha-ana", EnumFuncaoOperador::admin));
        caixa_ = operadores_->saveOrUpdate(OperadorDto(std::nullopt, "Caio Caixa", "caio", "senha-caio", EnumFuncaoOperador::caixa));
        app_ = std::make_shared<AppController>();
        app_->setOperador(caixa_);
    }
    void TearDown() override {
        // The database is closed before its folder is removed; an open file would block the
        // removal on Windows.
        SQFLiteHelper::closeDb();
        dir_.reset();
    }

    // Opens the dialog without blocking, so the test can type into it and read the log while it is
    // up. By the time this returns the log already holds a refused row for the request.
    std::unique_ptr<SolicitarPermissaoAdminDialog> abrir() {
        auto controller = std::make_shared<SolicitarPermissaoAdminDialogController>(
            operadores_, std::make_shared<LogAutenticacaoService>(), app_);
        auto d = std::make_unique<SolicitarPermissaoAdminDialog>(controller, "Permissão concedida para abrir a gaveta de dinheiro",
                                                                 "Usuário sem permissão para abrir a gaveta.",
                                                                 EnumTipoAutenticacao::abrirGaveta, std::nullopt);
        d->open();
        return d;
    }

    // Types the credentials and presses PERMITIR; answers the error shown, if any.
    static QString tentar(SolicitarPermissaoAdminDialog &d, const QString &login, const QString &senha) {
        d.loginField()->edit()->clear();
        QTest::keyClicks(d.loginField()->edit(), login);
        d.senhaField()->edit()->clear();
        QTest::keyClicks(d.senhaField()->edit(), senha);
        // The watcher is armed before the button is pressed, so the error dialog is caught and
        // closed as soon as it appears.
        auto erro = fecharProximoErro();
        d.permitir();
        // A dialog still visible means the attempt was refused, so the error text is awaited. A
        // hidden one means it was accepted and no error will come.
        if (d.isVisible()) waitFor([&] { return !erro->isEmpty(); }, 2000);
        else {
            // Without this the armed watcher would stay around and could swallow an error meant
            // for a later one. The timer opens the dialog once waitFor is running the event loop.
            QTimer::singleShot(0, [] { ErrorDialog::show(nullptr, "fim"); });  // stops the watcher
            waitFor([&] { return !erro->isEmpty(); }, 2000);
            return {};
        }
        return *erro;
    }

    QList<QVariantMap> linhas() {
        // There is no ORDER BY, so row 0 is only meaningful where a test has a single row.
        return SQFLiteHelper::getDb()->query(
            "SELECT autorizada, detalhes, id_operador_logado, id_operador_autorizador, tipo_autenticacao FROM log_autenticacao");
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<OperadorService> operadores_;
    std::shared_ptr<AppController> app_;
    OperadorDto admin_, caixa_;
};

}  // namespace

TEST_F(Autorizacao, FecharSemAutorizarDeixaUmaTentativaNegada) {
    auto d = abrir();
    // Rejecting adds no second row; the one written on opening simply stays refused.
    d->reject();
    EXPECT_FALSE(d->answer().toBool());
    const auto rows = linhas();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["autorizada"].toInt(), 0);
    EXPECT_EQ(rows[0]["detalhes"].toString(), "Permissão não concedida.");
    EXPECT_EQ(rows[0]["id_operador_logado"].toString(), *caixa_.fields.id);
    // The number stored for abrirGaveta. Rows keep this number, so renumbering the enum would
    // change the meaning of logs already saved.
    EXPECT_EQ(rows[0]["tipo_autenticacao"].toInt(), 7);
    EXPECT_TRUE(rows[0]["id_operador_autorizador"].isNull());
}

TEST_F(Autorizacao, TresFalhasDepoisUmAdministradorDaoUmaLinhaAutorizada) {
    auto d = abrir();
    screenshot(d.get(), "autorizacao_dialog");
    // A wrong password and an unknown login give the same text, so the answer doesn't reveal which
    // logins exist. The third attempt has valid credentials and fails only on the operator's role.
    EXPECT_EQ(tentar(*d, "ana", "errada"), "Login ou senha inválidos.");
    EXPECT_EQ(tentar(*d, "ninguem", "x"), "Login ou senha inválidos.");
    EXPECT_EQ(tentar(*d, "caio", "senha-caio"), "Esse usuário não é um administrador.");
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open for another attempt";
    // Failed attempts add no rows: after three of them there is still only the one from the
    // opening.
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_EQ(linhas()[0]["autorizada"].toInt(), 0);

    EXPECT_EQ(tentar(*d, "ana", "senha-ana"), QString());
    EXPECT_TRUE(d->answer().toBool());
    const auto rows = linhas();
    ASSERT_EQ(rows.size(), 1) << "the row of the opening becomes the authorisation";
    EXPECT_EQ(rows[0]["autorizada"].toInt(), 1);
    EXPECT_EQ(rows[0]["id_operador_autorizador"].toString(), *admin_.fields.id);
    EXPECT_EQ(rows[0]["detalhes"].toString(), "Permissão concedida para abrir a gaveta de dinheiro");
}

TEST_F(Autorizacao, CamposVaziosNaoConsultamNada) {
    auto d = abrir();
    // Empty fields stop at validation: the dialog stays open, the field shows its message, and the
    // row of the opening remains refused.
    d->permitir();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->loginField()->errorText(), "Campo obrigatório");
    EXPECT_EQ(linhas()[0]["autorizada"].toInt(), 0);
}

TEST_F(Autorizacao, ListagemComAutorizadorAusenteELinhaIlegivel) {
    auto log = std::make_shared<LogAutenticacaoService>();
    // Saves a row and then overwrites its creation time by SQL, so the date filters below meet
    // known times. Returns the id so that a test can alter the row further.
    auto gravar = [&](bool autorizada, std::optional<QString> autorizador, const QString &criado) {
        LogAutenticacaoDto dto;
        dto.idOperadorLogado = *caixa_.fields.id;
        dto.tipoAutenticacao = EnumTipoAutenticacao::descontoVenda;
        dto.autorizada = autorizada;
        dto.idOperadorAutorizador = autorizador;
        dto.detalhes = autorizada ? "Desconto máximo excedido." : "Permissão não concedida.";
        dto = log->saveOrUpdate(dto);
        SQFLiteHelper::getDb()->execute("UPDATE log_autenticacao SET data_hora_criado = ? WHERE id_log_autenticacao = ?",
                                        {criado, *dto.fields.id});
        return *dto.fields.id;
    };
    gravar(true, admin_.fields.id, "2026-12-01T10:00:00.000");
    gravar(false, std::nullopt, "2026-12-01T11:00:00.000");
    // An authoriser not pulled from the cloud yet, and a kind this version does not know.
    SQFLiteHelper::getDb()->execute("PRAGMA foreign_keys = OFF");
    // With foreign keys off, the row can name an operator that is not in this database.
    gravar(true, QString("id-de-outro-terminal"), "2026-12-01T12:00:00.000");
    const QString ilegivel = gravar(true, admin_.fields.id, "2026-12-01T13:00:00.000");
    // Set by SQL because the enum has no value for 99 and the DTO could not carry it.
    SQFLiteHelper::getDb()->execute("UPDATE log_autenticacao SET tipo_autenticacao = 99 WHERE id_log_autenticacao = ?", {ilegivel});

    FiltroLogAutenticacao f;
    auto autorizadas = log->getRegistros(f);
    // Of the four rows, 11:00 is refused and 13:00 is unreadable, which leaves 10:00 and 12:00.
    ASSERT_EQ(autorizadas.size(), 2u) << "refused attempts hidden, the unreadable row left out";
    int semAutorizador = 0;
    for (const auto &r : autorizadas) semAutorizador += r.operadorAutorizador ? 0 : 1;
    // The 12:00 row is listed although its authoriser cannot be found; the operator is just left
    // empty.
    EXPECT_EQ(semAutorizador, 1);

    f.mostrarTentativasNegadas = true;
    f.inicio = QDateTime::fromString("2026-12-01T10:30:00", Qt::ISODate);
    // From 10:30 on, with refusals shown, 11:00 and 12:00 remain; 13:00 is still skipped.
    EXPECT_EQ(log->getRegistros(f).size(), 2u);
    f.fim = QDateTime::fromString("2026-12-01T11:00:00", Qt::ISODate);
    // The 11:00 row sits exactly on the upper bound and is kept, while 12:00 drops out.
    EXPECT_EQ(log->getRegistros(f).size(), 1u) << "both bounds are inclusive";
}

TEST_F(Autorizacao, PaginaListaAsMaisNovasPrimeiroEMostraFalhaDaConsulta) {
    auto log = std::make_shared<LogAutenticacaoService>();
    const QDate hoje = QDate::currentDate();
    // The hours are saved out of order (9, 15, 11), so a listing in order of insertion would fail
    // the checks for newest first.
    const struct {
        int hora;
        bool autorizada;
        std::optional<QString> autorizador;
    } linhasHoje[] = {{9, true, admin_.fields.id}, {15, false, std::nullopt}, {11, true, admin_.fields.id}};
    for (const auto &l : linhasHoje) {
        LogAutenticacaoDto dto;
        dto.idOperadorLogado = *caixa_.fields.id;
        dto.tipoAutenticacao = EnumTipoAutenticacao::cancelamentoVenda;
        dto.autorizada = l.autorizada;
        dto.idOperadorAutorizador = l.autorizador;
        dto.detalhes = l.autorizada ? QString("Permissão concedida para cancelar a venda.") : QString("Permissão não concedida.");
        dto = log->saveOrUpdate(dto);
        // Dated today because the page is filtered below without choosing dates.
        SQFLiteHelper::getDb()->execute("UPDATE log_autenticacao SET data_hora_criado = ? WHERE id_log_autenticacao = ?",
                                        {dateTimeToIso(QDateTime(hoje, QTime(l.hora, 0))), *dto.fields.id});
    }
    LogAutenticacaoPage page(std::make_shared<LogAutenticacaoController>(log));
    page.resize(900, 600);
    page.show();
    EXPECT_TRUE(page.itens().isEmpty()) << "nothing before the filter is applied";
    // Without this click the 15:00 row, which is a refusal, would be hidden and only two would be
    // listed.
    page.mostrarNegadas()->click();
    page.filtrar();
    const auto itens = page.itens();
    ASSERT_EQ(itens.size(), 3);
    // The newest row is the refusal, which has no authoriser and shows a dash in place of the
    // name.
    EXPECT_TRUE(itens[0].contains("Autorizador:  -")) << itens[0].join("|").toStdString();
    EXPECT_TRUE(itens[0].contains(QDateTime(hoje, QTime(15, 0)).toString("dd/MM/yyyy HH:mm")));
    EXPECT_TRUE(itens[1].contains(QDateTime(hoje, QTime(11, 0)).toString("dd/MM/yyyy HH:mm")));
    EXPECT_TRUE(itens[2].contains("Autorizador: Ana Admin"));
    screenshot(&page, "log_autenticacao_page");


    // The pickers narrow the listing: by the authoriser, then by another operator.
    page.autorizador().setOperador(admin_);
    page.filtrar();
    // Refusals are still switched on, but the 15:00 row has no authoriser to match, so two remain.
    EXPECT_EQ(page.itens().size(), 2);
    // Cleared first so that the next result depends on the operator picker alone. The
    // administrator asked for nothing, hence no rows; the cashier asked for all three.
    page.autorizador().setOperador(std::nullopt);
    page.operador().setOperador(admin_);
    page.filtrar();
    EXPECT_TRUE(page.itens().isEmpty());
    page.operador().setOperador(caixa_);
    page.filtrar();
    EXPECT_EQ(page.itens().size(), 3);

    // Taller than wide: the filter is a drawer behind the app bar's button and
    // closes once applied; wider than tall it stands at the right.
    EXPECT_FALSE(page.botaoFiltro()->isVisible());
    EXPECT_TRUE(page.filtro()->isVisible());
    page.resize(500, 800);
    EXPECT_TRUE(page.botaoFiltro()->isVisible());
    EXPECT_FALSE(page.filtro()->isVisible());
    page.botaoFiltro()->click();
    EXPECT_TRUE(page.filtro()->isVisible());
    screenshot(&page, "log_autenticacao_retrato");
    page.filtrar();
    EXPECT_FALSE(page.filtro()->isVisible());
    page.resize(900, 600);

    // Renaming the table makes the next query fail in the database itself.
    SQFLiteHelper::getDb()->execute("ALTER TABLE log_autenticacao RENAME TO log_autenticacao_fora");
    auto erro = fecharProximoErro();
    page.filtrar();
    ASSERT_TRUE(waitFor([&] { return !erro->isEmpty(); }));
    // A failed query must not be reported with the message for an empty result, which would tell
    // the user that there are no records.
    EXPECT_NE(*erro, "Nenhum registro encontrado.");
    EXPECT_EQ(page.itens().size(), 3) << "the rows of the last query stay";
}
