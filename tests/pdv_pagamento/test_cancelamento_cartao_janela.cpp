// A card charged through the payment hub, refunded from the payment page by
// clicks and keys through its window (the row's remove button, or Esc or the back arrow with
// the sale unsaved), the linked app answering 2 s late or never: the window's
// loop turns, the progress is on screen at once, and the page is left as the
// answer says (row gone with the card refunded, or card kept and the hub's
// Portuguese message, also when the hub itself refuses the request in its
// framework's English).
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_controlador.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "tests/pagamento_integrado/hub_de_teste.h"
#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_pagamento/cartao_cobrado.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/vigia_nuvem.h"
#include "tests/venda/venda_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace {

using Json = nlohmann::ordered_json;

QWidget *modalChamado(const QString &nome) {
    QWidget *m = QApplication::activeModalWidget();
    return m && m->isVisible() && m->objectName() == nome ? m : nullptr;
}

}  // namespace

class CancelamentoNaJanela : public PdvFixture {
public:
    static void SetUpTestSuite() { CaDoHub::criar(); }
    static void TearDownTestSuite() { CaDoHub::destruir(); }

protected:
    void SetUp() override {
        PagamentoIntegradoPOSDto app;
        app.fields.id = QStringLiteral("app-1");
        app.nome = QStringLiteral("POS balcão");
        app.serial = QStringLiteral("pos-1");
        apps_->apps = {app};
        ajustar_ = [this](PdvController::Dependencias &d) { d.pagamentoIntegradoPOSService = apps_; };
        hub_ = std::make_unique<FakeHub>(*CaDoHub::ca, PagamentoHubEncryterAes(kChaveHub, kIvHub));
    }
    void TearDown() override {
        page_.reset();
        hub_.reset();
    }
    // The app refunds `ms` after the request, or never answers.
    void responder(bool responde, int ms) {
        hub_->aoInvocar = [this, responde, ms](const FakeHub::Invocacao &i) {
            if (i.metodo != QLatin1String("SolicitarExclusaoPagamento") || !responde) return;
            Json resposta = i.registro;
            resposta["dataHoraCancelada"] = "2026-12-01T10:00:00.000";
            hub_->emitirEm(ms, QStringLiteral("PagamentoExcluido"), resposta);
        };
    }
    // A sale of R$ 60 paid by a debit card the app `app-1` charged, on its
    // payment page in a window of its own.
    void abrir(QSize tamanho = {1000, 650}) {
        PdvController &c = criar();
        c.venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item(QStringLiteral("a"), 60)}));
        c.ganchos().novoHub = [this] { return conectarAoHub(*hub_); };
        forma_ = cartaoCobrado(c, 60, QStringLiteral("app-1"));
        PdvPagamentoPage::Dependencias d;
        d.controlador = std::make_shared<PdvPagamentoControlador>(controller_);
        d.fechar = [this](const QVariant &) { ++fechada_; };
        page_ = std::make_unique<PdvPagamentoPage>(d);
        page_->resize(tamanho);
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get(), espera(5000)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->pronto(); }, espera(5000)));
    }
    QWidget *removerDoCartao() const {
        for (QWidget *linha : page_->findChildren<QWidget *>(QStringLiteral("forma ") + enumDescricao(EnumFormaPagamento::cartaoDebito)))
            if (linha->isVisible())
                if (auto *b = linha->findChild<QWidget *>(QStringLiteral("Btn Remover"))) return b;
        return nullptr;
    }
    QWidget *voltar() const { return page_->findChild<QWidget *>(QStringLiteral("Btn Voltar")); }

    std::shared_ptr<AplicativosFalsos> apps_ = std::make_shared<AplicativosFalsos>();
    std::unique_ptr<FakeHub> hub_;
    std::unique_ptr<PdvPagamentoPage> page_;
    FormaPagamentoPtr forma_;
    int fechada_ = 0;
};

TEST_F(CancelamentoNaJanela, TheCardsRefundWaitsForTheAppWithTheWindowTurning) {
    // The row's remove button; Esc, or the back arrow a narrow page shows, with the sale unsaved.
    enum class Como { remover, esc, seta };
    struct Caso {
        const char *nome;
        Como como;
        bool responde;
        QString erro;
        // The hub's own answer to the request (a failed invocation), and the picture taken of it.
        const char *recusaDoHub = nullptr;
        const char *foto = nullptr;
    };
    const QString semResposta = QStringLiteral("A operação excedeu o tempo limite.");
    const Caso casos[] = {
        {"remove, the app 2 s late", Como::remover, true, {}},
        {"remove, no answer", Como::remover, false, semResposta},
        {"Esc, the app 2 s late", Como::esc, true, {}},
        {"back arrow (narrow window), no answer", Como::seta, false, semResposta},
        {"remove, the hub refuses it", Como::remover, false,
         QString::fromUtf8("O sistema do pagamento integrado não conseguiu atender a solicitação. Tente novamente."),
         "Failed to invoke 'SolicitarExclusaoPagamento' due to an error on the server. InvalidDataException: Invocation provides 1 "
         "argument(s) but target expects 2.",
         "cancelamento_cartao_recusa_do_hub"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        fechada_ = 0;
        hub_ = std::make_unique<FakeHub>(*CaDoHub::ca, PagamentoHubEncryterAes(kChaveHub, kIvHub));
        responder(caso.responde, 2000);
        if (caso.recusaDoHub) hub_->erroDaInvocacao = caso.recusaDoHub;
        ASSERT_NO_FATAL_FAILURE(abrir(caso.como == Como::seta ? QSize(500, 720) : QSize(1000, 650)));
        const bool porVoltar = caso.como != Como::remover;
        ASSERT_TRUE(forma_->transacaoAtiva());

        nuvem_lenta::Pulso relogio;
        QString erroMostrado;
        bool confirmou = false, erroFechado = false;
        // "SIM" on the refund's question, clicked once it is up.
        pela_janela::quando([] { return modalChamado(QStringLiteral("cancelar pagamentos dialog")); },
                            [&](QWidget *d) {
                                auto *sim = d->findChild<QWidget *>(QStringLiteral("Btn Sim"));
                                ASSERT_TRUE(sim);
                                relogio.zerar();
                                confirmou = true;
                                pela_janela::clicar(sim);
                            });
        // The error, read and closed by its OK as the cashier would.
        if (!caso.erro.isEmpty())
            pela_janela::quando(
                [] { return pela_janela::aberta("dialog error"); },
                [&](QWidget *m) {
                    for (auto *l : m->findChildren<QLabel *>())
                        if (l->isVisible() && !l->text().isEmpty()) erroMostrado += l->text() + QLatin1Char('\n');
                    if (caso.foto) {
                        QTest::qWait(400);  // painted on the screen
                        QGuiApplication::primaryScreen()->grabWindow(0).save(pastaDeSaida() + QLatin1Char('/') +
                                                                             QLatin1String(caso.foto) + QStringLiteral(".png"));
                    }
                    erroFechado = true;
                    pela_janela::clicar(m->findChild<QWidget *>(QStringLiteral("BtnOkErrorDialog")));
                },
                40000);

        if (caso.como == Como::esc) {
            pela_janela::tecla(page_.get(), Qt::Key_Escape);
        } else {
            QWidget *alvo = caso.como == Como::seta ? voltar() : removerDoCartao();
            ASSERT_TRUE(alvo);
            pela_janela::clicar(alvo);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return confirmou && !QApplication::activeModalWidget() && (caso.erro.isEmpty() || erroFechado); },
                                    espera(40000)));

        EXPECT_LT(relogio.maiorParadaMs, espera(500)) << "the window stood still";
        ASSERT_TRUE(relogio.progressoEmMs) << "no progress while the app was asked";
        EXPECT_LE(*relogio.progressoEmMs, espera(200)) << "the progress came late";
        ASSERT_FALSE(hub_->invocacoes.empty());
        EXPECT_EQ(hub_->invocacoes.back().metodo, QStringLiteral("SolicitarExclusaoPagamento"));
        if (caso.erro.isEmpty()) {
            EXPECT_FALSE(forma_->transacaoAtiva());
        } else {
            EXPECT_TRUE(erroMostrado.contains(caso.erro)) << erroMostrado.toStdString();
            EXPECT_FALSE(erroMostrado.contains(QStringLiteral("invoke"))) << erroMostrado.toStdString();
            EXPECT_TRUE(forma_->transacaoAtiva()) << "the card was taken as refunded with no answer";
        }
        const auto formas = controller_->venda.value()->pagamento.value()->formasPagamentos();
        if (porVoltar) {
            // The back arrow leaves the page, refunded or not, as it did before the hub.
            EXPECT_EQ(fechada_, 1);
        } else {
            EXPECT_EQ(fechada_, 0);
            // The row goes only with the card refunded.
            EXPECT_EQ(formas.contains(forma_), !caso.erro.isEmpty());
            EXPECT_EQ(removerDoCartao() != nullptr, !caso.erro.isEmpty());
        }
        page_.reset();
    }
}
