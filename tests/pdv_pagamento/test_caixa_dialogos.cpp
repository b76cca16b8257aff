/*
 * Exercises opening the till and moving cash in and out, from typed keys to stored rows, printed
 * receipts and the drawer. Each dialog test arms its handlers with whenModal() before calling
 * show(), nests further handlers for the windows that open on top, and asserts once show() has
 * returned. The till and its tables are those of CaixaFixture, while printer, receipt settings and
 * receipt service are fakes. Amounts are typed as cents, so "5000" means 50.00.
 */
#include "app/modules/pdv/components/caixa/abertura_caixa_dialog.h"
#include "app/modules/pdv/components/caixa/caixa_fechado_widget.h"
#include "app/modules/pdv/components/caixa/pdv_caixa_operacoes.h"
#include "app/modules/pdv/components/caixa/sangria_suprimento_dialog.h"
#include "app/modules/pdv/submodules/fechamento_caixa/stores/fechamento_caixa_store.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/caixa/caixa_fixture.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/support/guardado.h"

#include <QPlainTextEdit>

using namespace pagamento_teste;
using testing_ui::waitFor;
using testing_ui::whenModal;

namespace {

// The receipt service with the movement receipt recorded.
struct ComprovanteCaixa : FakeComprovante {
    QStringList movimentos;
    void imprimirSangriaSuprimento(double valor, const std::optional<QString> &obs, bool) override {
        // A configured failure is thrown before the movement is recorded, so `movimentos` lists
        // only receipts that went through.
        if (falhaImpressao) throw AppException(*falhaImpressao);
        // A movement of 1.23 without observation is kept as "1,23|-"; the dash stands for an
        // absent observation, not an empty one.
        movimentos << QStringLiteral("%1|%2").arg(ext::moneyWithoutSymbol(valor), obs.value_or(QStringLiteral("-")));
    }
};

// Refuses to store a withdrawal, which lets a test check what happens to the steps that come after
// the failed save.
struct SangriaRecusada : ISangriaService {
    SangriaDto saveOrUpdate(SangriaDto) override { throw AppException(QStringLiteral("disco cheio")); }
    void deleteRecord(SangriaDto) override {}
    std::vector<SangriaDto> getSangriasByDate(const std::optional<QDateTime> &, const std::optional<QDateTime> &,
                                              const std::optional<QString> &, const std::optional<QString> &,
                                              EnumStatusOperacoesFiltradas) const override {
        return {};
    }
};

void teclar(QWidget *dialog, const QString &teclas) {
    // Keys are sent straight to the keyboard widget, so typing does not depend on which control
    // has the focus. The dialog must contain one, as the pointer is not checked.
    auto *teclado = dialog->findChild<NumericKeyboardWidget *>();
    for (QChar c : teclas) QTest::keyClick(teclado, c.toLatin1());
}

}  // namespace

TEST(ValorDigitado, CentavosDigitados) {
    struct Caso {
        QStringList teclas;
        double valor;
    };
    const std::vector<Caso> casos = {
        {{"1", "2", "3"}, 1.23}, {{"5", "00"}, 5.00}, {{"", "7"}, 0.07}, {{"1", "2", ""}, 0.01}, {{}, 0}};
    for (const auto &c : casos) {
        ValorDigitado v;
        // An empty string in the table stands for the erase key, passed as nullopt. So "1", "2",
        // erase leaves the digit 1, worth 0.01, and erasing an empty value before "7" does no harm
        // and gives 0.07.
        for (const auto &t : c.teclas) v.tecla(t.isEmpty() ? std::nullopt : std::optional(t));
        EXPECT_DOUBLE_EQ(v.valor(), c.valor) << c.teclas.join(",").toStdString();
    }
    ValorDigitado maximo;
    // Twelve digits are the limit. A thirteenth throws, and the digits already typed must survive
    // the refusal.
    maximo.setDigitos(QStringLiteral("999999999999"));
    EXPECT_DOUBLE_EQ(maximo.valor(), 9999999999.99);
    EXPECT_THROW(maximo.tecla(QStringLiteral("0")), ValorMaximoException);
    EXPECT_EQ(maximo.digitos(), QStringLiteral("999999999999"));
    EXPECT_EQ(ValorDigitado::digitosDe(12.5), QStringLiteral("1250"));
    // Zero has no digits rather than "0", which matches the state before anything is typed.
    EXPECT_EQ(ValorDigitado::digitosDe(0), QString());
}

class CaixaDialogos : public CaixaFixture {
public:
    void SetUp() override {
        // The base fixture provides the services and the database used by operacoes() and
        // linhas(), so it is set up first.
        CaixaFixture::SetUp();
        comprovante = std::make_shared<ComprovanteCaixa>();
        config = std::make_shared<FakeConfigComprovantes>();
        impressora = std::make_shared<FakeImpressoraConfig>();
        host = std::make_unique<QWidget>();
        host->resize(600, 700);
        host->show();
    }
    void TearDown() override {
        // The window and any children it still owns are destroyed before the base fixture takes
        // its services down.
        host.reset();
        CaixaFixture::TearDown();
    }
    // Without an argument the withdrawals go to the real service of the fixture; a test passes its
    // own to force a failure. The last two functions fix the device as kEste and leave the
    // operator empty.
    std::shared_ptr<PdvCaixaOperacoes> operacoes(std::shared_ptr<ISangriaService> sangria = nullptr) {
        return std::make_shared<PdvCaixaOperacoes>(PdvCaixaOperacoes::Dependencias{
            service, sangria ? sangria : sangrias, suprimentos, impressora, config, comprovante,
            [] { return kEste; }, [] { return std::optional<QString>(); }});
    }
    int linhas(const QString &tabela) {
        // Rows marked as deleted are not counted. The table name is joined into the SQL text,
        // because a name cannot be bound as a parameter.
        return scalar(QStringLiteral("SELECT count(*) FROM ") + tabela + QStringLiteral(" WHERE data_hora_deletado IS NULL"))
            .toInt();
    }

    std::shared_ptr<ComprovanteCaixa> comprovante;
    std::shared_ptr<FakeConfigComprovantes> config;
    std::shared_ptr<FakeImpressoraConfig> impressora;
    std::unique_ptr<QWidget> host;
};

TEST_F(CaixaDialogos, AberturaComSuprimentoImpressoUmaVezSo) {
    // Both the printer and the receipt setting for supplies are on, which is what makes the second
    // step, the receipt, appear.
    impressora->habilitar();
    config->config.habilitadoSuprimento = true;
    auto ops = operacoes();
    PassosVistos vistos;
    QString valorMostrado;
    whenModal([&](Guardado<QWidget> m) {
        teclar(m, QStringLiteral("123"));
        valorMostrado = texto(m, QStringLiteral("valor"));
        foto(m, QStringLiteral("abertura_caixa"));
        const Guardado abrir = m->findChild<QPushButton *>(QStringLiteral("Btn Abrir Caixa"));
        // A second press while the steps run starts nothing.
        fecharPassosQuandoAbrir(vistos, m, [abrir] { abrir->click(); }, QStringLiteral("abertura_caixa_passos"));
        // The handler for the step dialog is armed just above, before this click opens it.
        abrir->click();
    });
    AberturaCaixaDialog::show(host.get(), ops);
    EXPECT_EQ(valorMostrado, ext::money(1.23));
    EXPECT_EQ(vistos.passos, 2);
    EXPECT_EQ(vistos.mensagens.value(0), QStringLiteral("Suprimento confirmado"));
    EXPECT_EQ(vistos.mensagens.value(1), QStringLiteral("Comprovante impresso"));
    // One till, one supply, one receipt and one drawer opening prove that the second press, made
    // while the step dialog was still on screen, started nothing.
    EXPECT_EQ(linhas(QStringLiteral("fechamento_caixa")), 1);
    EXPECT_EQ(linhas(QStringLiteral("suprimento")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT valor FROM suprimento")).toDouble(), 1.23);
    EXPECT_EQ(comprovante->movimentos, QStringList{QStringLiteral("1,23|-")});
    EXPECT_EQ(comprovante->chamadas, QStringList{QStringLiteral("gaveta")});
    EXPECT_TRUE(service->temCaixaAberto(kEste));
}

TEST_F(CaixaDialogos, AberturaSemValorEComCaixaJaAberto) {
    impressora->habilitar();
    config->config.habilitadoSuprimento = true;
    auto ops = operacoes();
    // The same gesture is made twice: the first round opens the till, the second finds it already
    // open and must end in error without adding a row.
    for (int vez = 0; vez < 2; ++vez) {
        PassosVistos vistos;
        whenModal([&](QWidget *m) {
            teclar(m, QStringLiteral("5"));
            QTest::keyClick(m->findChild<NumericKeyboardWidget *>(), Qt::Key_Backspace);
            // The first erase removes the 5 and the second acts on an empty value, so the till is
            // opened with zero.
            QTest::keyClick(m->findChild<NumericKeyboardWidget *>(), Qt::Key_Backspace);
            fecharPassosQuandoAbrir(vistos, m);
            QTest::keyClick(m->findChild<NumericKeyboardWidget *>(), Qt::Key_Return);
        });
        AberturaCaixaDialog::show(host.get(), ops);
        // With no amount there is no supply to print, so only one step is shown although printer
        // and receipt are enabled.
        EXPECT_EQ(vistos.passos, 1) << vez;
        if (vez == 0) {
            EXPECT_EQ(vistos.mensagens.value(0), QStringLiteral("Caixa aberto sem suprimento."));
            EXPECT_EQ(vistos.status.value(0), EnumStepStatus::success);
        } else {
            EXPECT_EQ(vistos.status.value(0), EnumStepStatus::error);
            EXPECT_TRUE(vistos.mensagens.value(0).contains(QStringLiteral("Já existe um caixa aberto.")));
        }
    }
    EXPECT_EQ(linhas(QStringLiteral("fechamento_caixa")), 1);
    EXPECT_EQ(linhas(QStringLiteral("suprimento")), 0);
    EXPECT_TRUE(comprovante->movimentos.isEmpty());
}

TEST_F(CaixaDialogos, SangriaAteODisponivel) {
    // The till is opened a minute in the past, so the withdrawal made now is clearly later than
    // the opening.
    service->abrirCaixa(kEste, 50, QDateTime::currentDateTime().addSecs(-60));
    impressora->habilitar();
    config->config.habilitadoSangria = true;
    auto ops = operacoes();
    const double disponivel = FechamentoCaixaStore::fromDto(service->getCurrent(kEste))->valorEmCaixaDinheiro();
    // The limits typed below, 50.01 and 50.00, only make sense if exactly 50 is available, so the
    // test stops here otherwise.
    ASSERT_DOUBLE_EQ(disponivel, 50);

    // One cent more than the cash is refused, and nothing is stored.
    QString erro;
    whenModal([&](Guardado<QWidget> m) {
        // 5001 cents is 50.01, one cent over the 50.00 available.
        teclar(m, QStringLiteral("5001"));
        whenModal(
            [&](QWidget *e) {
                erro = e->findChildren<QLabel *>().isEmpty() ? QString() : [&] {
                    QString t;
                    // Joins the text of all labels in the error window, so the check does not
                    // depend on which label holds the message.
                    for (auto *l : e->findChildren<QLabel *>()) t += l->text();
                    return t;
                }();
                e->close();
                // The withdrawal dialog stays open after the refusal and has to be dismissed too.
                // The zero timer defers this until control is back in an event loop, after the
                // error window has closed.
                QTimer::singleShot(0, m, [m] { qobject_cast<DefaultDialog *>(m)->reject(); });
            },
            m);
        m->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->click();
    });
    SangriaSuprimentoDialog::show(host.get(), ops, SangriaSuprimentoType::Sangria, disponivel);
    EXPECT_TRUE(erro.contains(QStringLiteral("O valor da sangria não pode ultrapassar o valor disponível em caixa.")));
    EXPECT_EQ(linhas(QStringLiteral("sangria")), 0);

    // Exactly the cash passes; a blank observation is stored as none.
    PassosVistos vistos;
    QString valorMostrado;
    whenModal([&](Guardado<QWidget> m) {
        teclar(m, QStringLiteral("5000"));
        valorMostrado = texto(m, QStringLiteral("valor"));
        foto(m, QStringLiteral("sangria"));
        whenModal(
            [&](QWidget *obs) {
                // Three spaces count as no observation: the column must be NULL and the receipt
                // must show a dash.
                obs->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("   "));
                fecharPassosQuandoAbrir(vistos, obs);
                botaoComTexto(obs, QStringLiteral("CONFIRMAR"))->click();
            },
            m);
        m->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->click();
    });
    SangriaSuprimentoDialog::show(host.get(), ops, SangriaSuprimentoType::Sangria, disponivel);
    // A withdrawal is typed as a positive amount but shown, stored and printed as negative: -50
    // for the typed 5000.
    EXPECT_EQ(valorMostrado, QStringLiteral("-") + ext::money(50));
    EXPECT_EQ(vistos.passos, 2);
    EXPECT_EQ(vistos.mensagens.value(0), QStringLiteral("Sangria confirmada"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT valor FROM sangria")).toDouble(), -50);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT observacao FROM sangria")).isNull());
    // The operator function given by operacoes() returns an empty optional, which is stored as
    // NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT id_operador FROM sangria")).isNull());
    EXPECT_EQ(comprovante->movimentos, QStringList{QStringLiteral("-50,00|-")});
    EXPECT_EQ(comprovante->chamadas, QStringList{QStringLiteral("gaveta")});
}

TEST_F(CaixaDialogos, MovimentoRecusadoNaoAbreGavetaNemImprime) {
    service->abrirCaixa(kEste, 50, QDateTime::currentDateTime().addSecs(-60));
    impressora->habilitar();
    config->config.habilitadoSangria = true;
    // Discards whatever opening the till may have recorded, so the final check concerns the
    // withdrawal alone.
    comprovante->chamadas.clear();
    auto ops = operacoes(std::make_shared<SangriaRecusada>());
    PassosVistos vistos;
    whenModal([&](Guardado<QWidget> m) {
        teclar(m, QStringLiteral("1000"));
        whenModal(
            [&](QWidget *obs) {
                obs->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral(" troco do banco "));
                fecharPassosQuandoAbrir(vistos, obs);
                botaoComTexto(obs, QStringLiteral("CONFIRMAR"))->click();
            },
            m);
        // Confirms with the Return key instead of the button, covering the other route to the
        // observation dialog.
        QTest::keyClick(m->findChild<NumericKeyboardWidget *>(), Qt::Key_Return);
    });
    SangriaSuprimentoDialog::show(host.get(), ops, SangriaSuprimentoType::Sangria, 50);
    EXPECT_EQ(vistos.passos, 2);
    EXPECT_EQ(vistos.status.value(0), EnumStepStatus::error);
    // The receipt step was planned but never started: the failed save stops the sequence, leaving
    // one error and one pending step out of two.
    EXPECT_EQ(vistos.status.value(1), EnumStepStatus::pending);
    // An empty list also means the drawer stayed shut, since its opening is recorded here as
    // "gaveta".
    EXPECT_TRUE(comprovante->chamadas.isEmpty());
    EXPECT_TRUE(comprovante->movimentos.isEmpty());
}

TEST_F(CaixaDialogos, SuprimentoSemImpressoraTemUmPasso) {
    service->abrirCaixa(kEste, 0, QDateTime::currentDateTime().addSecs(-60));
    // The receipt setting is on but the printer is not enabled in this test, so the receipt step
    // is left out and only the save remains.
    config->config.habilitadoSuprimento = true;
    auto ops = operacoes();
    PassosVistos vistos;
    whenModal([&](Guardado<QWidget> m) {
        // Nothing has been typed yet, and an amount of zero cannot be confirmed.
        EXPECT_FALSE(m->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->isEnabled());
        teclar(m, QStringLiteral("2500"));
        whenModal(
            [&](QWidget *obs) {
                obs->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral(" troco "));
                fecharPassosQuandoAbrir(vistos, obs);
                botaoComTexto(obs, QStringLiteral("CONFIRMAR"))->click();
            },
            m);
        m->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->click();
    });
    // The available cash is 0 and the supply of 25.00 still passes: the limit applies to
    // withdrawals, not to money coming in.
    SangriaSuprimentoDialog::show(host.get(), ops, SangriaSuprimentoType::Suprimento, 0);
    EXPECT_EQ(vistos.passos, 1);
    EXPECT_EQ(vistos.mensagens.value(0), QStringLiteral("Suprimento confirmado"));
    // The observation typed as " troco " is stored without the surrounding spaces.
    EXPECT_EQ(scalar(QStringLiteral("SELECT observacao FROM suprimento WHERE valor = 25")).toString(), QStringLiteral("troco"));
}

TEST_F(CaixaDialogos, FaixaDeCaixaFechado) {
    int vezes = 0;
    // The strip is a local with `host` as parent. It is destroyed at the end of the test, before
    // the fixture resets `host`, and so leaves the parent's child list in time to avoid a double
    // delete.
    CaixaFechadoWidget faixa([&] { ++vezes; }, true, host.get());
    faixa.resize(400, 50);
    faixa.show();
    faixa.findChild<QPushButton *>(QStringLiteral("Btn Abrir Caixa"))->click();
    EXPECT_EQ(vezes, 1);
    foto(&faixa, QStringLiteral("caixa_fechado"));
    // The strip was shown above, so being hidden afterwards is the effect of this call and not its
    // initial state.
    faixa.setVisivel(false);
    EXPECT_FALSE(faixa.isVisible());
    EXPECT_EQ(sangriaSuprimentoTexto(SangriaSuprimentoType::Sangria), "SangriaSuprimentoType.Sangria");
}
