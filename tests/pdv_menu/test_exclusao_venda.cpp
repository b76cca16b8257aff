// Deleting a stored table sale from the counter: the checks, the steps, and a
// note cancellation that removes nothing leaving the sale live.

#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_menu/comprovantes_falsos.h"
#include "tests/pdv_menu/vendas_falsas.h"

#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"

namespace {

// Runs the steps in order as the step dialog does: a failed step stops the rest.
struct Execucao {
    // Labels of the steps that finished, in order. A label is added after its step returns, so a
    // step that throws appears in erros alone.
    QStringList feitos;
    QStringList erros;
    void operator()(QWidget *, const QList<StepPtr> &passos) {
        for (const auto &p : passos) {
            try {
                p->executarAqui(false);
                feitos << p->label;
            } catch (const std::exception &e) {
                // The label goes in front so that a test can tell which step failed. Returning
                // here is what keeps the later steps from running.
                erros << p->label + QStringLiteral(": ") + exceptionText(e);
                return;
            }
        }
    }
};

// Fixture with one live sale, v1, worth 40 and paid by credit card. The payment has no terminal
// transaction, so no refund step comes in and the flow is at most deletion and receipt.
class ExclusaoVendaTest : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // The fakes are shared with the fixture, so a test can set them up before the deletion and
        // read what they recorded afterwards.
        ajustar_ = [this](PdvController::Dependencias &d) {
            d.vendaService = vendas_;
            d.comprovanteService = comprovantes_;
        };
        venda_.base.id = QStringLiteral("v1");
        venda_.tipoVenda = EnumTipoVenda::atendimento;
        venda_.valorTotal = 40;
        VendaFormaPagamentoDto cartao;
        cartao.formaPagamento = EnumFormaPagamento::cartaoCredito;
        venda_.pagamento.formasPagamento = {cartao};
        // Stored under the id that venda_ carries; whether the sale survived is read from vivas
        // later.
        vendas_->vivas.insert_or_assign(QStringLiteral("v1"), venda_);
    }
    // Replaces both interactive parts of the flow, so excluir returns without a dialog. The
    // confirmation is counted and gives a fixed answer; confirma is captured by value because the
    // hook is called after this method has returned.
    exclusao_negociacao::Ganchos ganchos(bool confirma = true) {
        exclusao_negociacao::Ganchos g;
        g.confirmar = [this, confirma](QWidget *, const VendaDto &) {
            ++confirmacoes_;
            return confirma;
        };
        // Calls the member through this instead of handing over a copy, since a copy would keep
        // feitos and erros to itself and the tests would read empty lists.
        g.executarPassos = [this](QWidget *w, const QList<StepPtr> &p) { execucao_(w, p); };
        g.esperaImpressaoMs = 0;
        return g;
    }
    std::shared_ptr<VendasFalsas> vendas_ = std::make_shared<VendasFalsas>();
    std::shared_ptr<ComprovantesFalsos> comprovantes_ = std::make_shared<ComprovantesFalsos>();
    VendaDto venda_{BaseDtoFields{}, {}, 1};
    Execucao execucao_;
    int confirmacoes_ = 0;
};

TEST_F(ExclusaoVendaTest, DeletesAndPrintsTheCancellationReceipt) {
    PdvController &c = carregado(EnumTipoVenda::atendimento);
    c.configComprovantes.habilitadoCancelamento = true;
    auto ultima = std::make_shared<UltimaVendaStore>();
    auto guardada = std::make_shared<VendaStore>(false, 1);
    // The base fields are taken out as a copy, changed and written back whole. The id v1 is what
    // makes the last sale the same as the one being deleted.
    BaseStoreFields b = guardada->base.value();
    b.id = QStringLiteral("v1");
    guardada->base = b;
    ultima->setVenda(guardada);
    c.ultimaVendaStore = ultima;

    const VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, ganchos());
    EXPECT_EQ(r.vendaCancelada, std::optional<bool>(true));
    EXPECT_EQ(execucao_.feitos, (QStringList{QStringLiteral("Excluir negociação"), QStringLiteral("Imprimir comprovante")}));
    EXPECT_TRUE(execucao_.erros.isEmpty()) << execucao_.erros.join("; ").toStdString();
    EXPECT_TRUE(vendas_->vivas.empty());
    EXPECT_EQ(comprovantes_->impressos, QStringList{QStringLiteral("cancelamento")});
    // The deleted sale was on the last-sale card: the card is cleared.
    EXPECT_EQ(ultima->venda.value(), nullptr);
}

TEST_F(ExclusaoVendaTest, ANoteCancellationWithoutProtocolLeavesTheSaleLive) {
    PdvController &c = carregado(EnumTipoVenda::atendimento);
    c.configComprovantes.habilitadoCancelamento = true;
    // The fake still takes the cancellation call but removes nothing, which the flow has to treat
    // as a failure.
    vendas_->semProtocolo = true;
    const VendaDto r = exclusao_negociacao::excluir(c, nullptr, venda_, ganchos());
    EXPECT_EQ(r.vendaCancelada, std::optional<bool>(false));
    // One call was made, so the failure comes from its result and not from a check beforehand,
    // where the count would stay at 0.
    EXPECT_EQ(vendas_->cancelamentos, 1);
    EXPECT_TRUE(execucao_.feitos.isEmpty());
    // Deletion is the first step, so its one error also means that the receipt step did not run.
    ASSERT_EQ(execucao_.erros.size(), 1);
    // The label and colon come from Execucao, the rest is the start of the step's own message;
    // what follows is left open.
    EXPECT_TRUE(execucao_.erros[0].startsWith(QStringLiteral("Excluir negociação: A venda não foi excluída"))) << execucao_.erros[0].toStdString();
    // Nothing printed, the sale still there.
    EXPECT_TRUE(comprovantes_->impressos.isEmpty());
    EXPECT_EQ(vendas_->vivas.count(QStringLiteral("v1")), 1u);
}

TEST_F(ExclusaoVendaTest, RefusalsBeforeTheSteps) {
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> preparar;
        bool confirma;
        QString erro;
        int confirmacoes;
    };
    // The till closing is checked before the question, so that case expects 0 confirmations and a
    // message. A refused question counts 1 and ends quietly, hence the empty erro.
    const std::vector<Caso> casos = {
        {"payment already in a till closing",
         [](VendaDto &v) { v.pagamento.formasPagamento[0].fechadoEmCaixa = true; }, true,
         QStringLiteral("Não é possível excluir uma negociação que possua um pagamento já incluído em um fechamento de caixa."), 0},
        {"confirmation refused", [](VendaDto &) {}, false, QString(), 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The fixture lives through the whole loop. Without this reset the second case, which
        // expects no message, would find the one left by the first.
        dialogos_->erros.clear();
        confirmacoes_ = 0;
        execucao_ = {};
        PdvController &c = carregado(EnumTipoVenda::atendimento);
        VendaDto v = venda_;
        caso.preparar(v);
        const VendaDto r = exclusao_negociacao::excluir(c, nullptr, v, ganchos(caso.confirma));
        EXPECT_EQ(r.vendaCancelada, std::optional<bool>(false));
        EXPECT_EQ(confirmacoes_, caso.confirmacoes);
        EXPECT_TRUE(execucao_.feitos.isEmpty() && execucao_.erros.isEmpty());
        EXPECT_EQ(vendas_->cancelamentos, 0);
        // An empty erro means that no message at all may have been shown.
        if (caso.erro.isEmpty()) {
            EXPECT_TRUE(dialogos_->erros.isEmpty());
        } else {
            EXPECT_EQ(dialogos_->erros, QStringList{caso.erro});
        }
    }
    // Without a printer, or with the receipt off, only the delete step runs.
    comprovantes_->impressora = false;
    PdvController &c = carregado(EnumTipoVenda::atendimento);
    c.configComprovantes.habilitadoCancelamento = true;
    VendaDto v = venda_;
    // passos just lists the steps, so nothing is deleted here. The receipt is switched on, yet one
    // step remains because the fake reports no printer.
    EXPECT_EQ(exclusao_negociacao::passos(c, nullptr, v, ganchos()).size(), 1);
}

}  // namespace
