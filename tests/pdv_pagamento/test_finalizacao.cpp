#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "libs/drovik/src/exceptions/printer_exception.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/venda/venda_fixture.h"

#include <QPushButton>

namespace {

struct AplicativosFalsos : IPagamentoIntegradoPOSService {
    std::vector<PagamentoIntegradoPOSDto> apps;
    std::vector<PagamentoIntegradoPOSDto> getAll() const override { return apps; }
    PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto r) override { return r; }
    void deleteRecord(PagamentoIntegradoPOSDto) override {}
};

// The receipt service with a terminal receipt that fails once.
struct ComprovantePos : FakeComprovante {
    int falhas = 0;
    QStringList recibos;
    bool temImpressoraHabilitada() override { return true; }
    void imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &f, bool) override {
        if (falhas > 0) {
            --falhas;
            throw PrinterCommunicationErrorException();
        }
        recibos << enumDescricao(f.formaPagamento);
    }
};

struct ConfigPos : FakeConfigComprovantes {
    ConfigPos() { config.habilitadoTransacaoPOS = true; }
};

}  // namespace

class Finalizacao : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        ajustar_ = [this](PdvController::Dependencias &d) {
            d.pagamentoIntegradoPOSService = apps_;
            d.comprovanteService = comprovante_;
            d.configComprovantesService = config_;
        };
    }
    PdvController &controlador(double total) {
        PdvController &c = criar();
        c.venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item(QStringLiteral("a"), total)}));
        auto g = PdvPagamentoGanchos::padrao();
        g->confirmar = [this](QWidget *, const QString &t, const QString &texto, const QString &, const std::optional<QString> &) {
            perguntas << t + QStringLiteral("|") + texto;
            return resposta;
        };
        g->finalizacao = [this](QWidget *, bool finalizar, bool emitir, const VendaDto &dto) -> std::optional<VendaDto> {
            salvas << QStringLiteral("%1 %2 %3").arg(finalizar).arg(emitir).arg(dto.dataHoraFinalizada.has_value());
            return dto;
        };
        g->selecionarCliente = [this](QWidget *) { ++clientesPedidos; };
        c.ganchosPagamento = g;
        return c;
    }
    std::shared_ptr<AplicativosFalsos> apps_ = std::make_shared<AplicativosFalsos>();
    std::shared_ptr<ComprovantePos> comprovante_ = std::make_shared<ComprovantePos>();
    std::shared_ptr<ConfigPos> config_ = std::make_shared<ConfigPos>();
    QStringList perguntas;
    QStringList salvas;
    bool resposta = true;
    int clientesPedidos = 0;
};

TEST_F(Finalizacao, TrocoDe200PerguntaE19999Nao) {
    struct Caso {
        double pago;
        bool pergunta;
    };
    for (const Caso &caso : {Caso{300, true}, Caso{299.99, false}}) {
        perguntas.clear();
        PdvController &c = controlador(100);
        c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, caso.pago);
        resposta = false;
        const bool ok = c.finalizarVenda(nullptr, true);
        EXPECT_EQ(ok, !caso.pergunta) << caso.pago;
        EXPECT_EQ(perguntas.size(), caso.pergunta ? 1 : 0) << caso.pago;
        if (caso.pergunta) {
            EXPECT_EQ(perguntas[0], QStringLiteral("Confirmar troco|Você está finalizando uma negociação com o troco de ") +
                                        ext::money(200) + QStringLiteral("."));
            // A declined question leaves the sale unfinished and unsaved.
            EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value());
            EXPECT_TRUE(salvas.isEmpty());
        }
    }
}

TEST_F(Finalizacao, CrediarioSemClienteENotaAcimaDe10000) {
    PdvController &c = controlador(50);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::crediario, 50);
    EXPECT_FALSE(c.finalizarVenda(nullptr, true));
    EXPECT_EQ(clientesPedidos, 1);
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral(
                                    "O cliente deve ser informado para negociações com a forma de pagamento \"Crediário\".")});
    EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value());

    NfeConfigDto nfe;
    nfe.isNfcHabilitada = true;
    app_->bindableNfeConfigDto().setValue(nfe);
    for (double total : {10000.0, 10000.01}) {
        perguntas.clear();
        salvas.clear();
        PdvController &d = controlador(total);
        d.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, total);
        resposta = false;
        EXPECT_EQ(d.finalizarVenda(nullptr, false), total == 10000.0) << total;
        EXPECT_EQ(perguntas.size(), total == 10000.0 ? 0 : 1) << total;
        if (!perguntas.isEmpty()) {
            EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("Selecionar Cliente|")));
        }
        // Saving a paid sale without finishing leaves it unfinished.
        if (total == 10000.0) {
            EXPECT_EQ(salvas, QStringList{QStringLiteral("0 0 0")});
        }
    }
}

TEST_F(Finalizacao, CobrancaGuardaBandeiraECnpjEReciboQueFalhaNaoImpedeAProxima) {
    PagamentoIntegradoPOSDto app;
    app.fields.id = QStringLiteral("app-1");
    app.nome = QStringLiteral("POS balcão");
    app.serial = QStringLiteral("SER-1");
    apps_->apps = {app};
    comprovante_->falhas = 1;
    PdvController &c = controlador(100);
    c.configComprovantes = config_->config;
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, 20);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoCredito, 50);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::pix, 30);
    QStringList cobrancas;
    c.ganchos().cobrar = [&](QWidget *, const VendaFormaPagamentoDto &f, std::pair<int, int> pos,
                             const std::shared_ptr<LoadingDialogController> &, const std::vector<PagamentoIntegradoPOSDto> &a) {
        cobrancas << QStringLiteral("%1/%2 %3").arg(pos.first).arg(pos.second).arg(enumDescricao(f.formaPagamento));
        TransacaoHubDto t;
        t.bandeiraCartao = 2;
        t.cnpjInstituicaoFinanceira = QStringLiteral("16501555000157");
        t.nomeAdquirente = QStringLiteral("Stone");
        return std::make_pair(a.front(), t);
    };
    QStringList titulos;
    testing_ui::whenModal([&](QWidget *m) {
        auto *d = qobject_cast<StepperLoadingDialog *>(m);
        ASSERT_TRUE(d);
        for (const auto &p : d->controller()->steps.value()) titulos << p->label;
        // The first receipt fails: OK skips it and the Pix form is still charged.
        ASSERT_TRUE(testing_ui::waitFor([&] { return d->controller()->stepCurrent.value()->statusError(); }));
        pagamento_teste::foto(d, QStringLiteral("cobranca_falha_recibo"));
        d->findChild<QPushButton *>(QStringLiteral("Btn Cancelar Cobranca"))->click();
    });
    EXPECT_TRUE(c.finalizarVenda(nullptr, true));
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Pagamento 2/3 de ") + ext::money(50),
                                    QStringLiteral("Pagamento 3/3 de ") + ext::money(30)}));
    EXPECT_EQ(cobrancas, QStringList({QStringLiteral("2/3 Cartão de crédito"), QStringLiteral("3/3 Pix")}));
    EXPECT_EQ(comprovante_->recibos, QStringList{QStringLiteral("Pix")});
    const auto formas = c.ultimaVendaStore.value()->venda.value()->pagamento.value()->formasPagamentos();
    ASSERT_EQ(formas.size(), 3);
    EXPECT_EQ(formas[1]->bandeiraCartao.value(), EnumBandeiraCartao::mastercard);
    EXPECT_EQ(formas[1]->cnpjInstituicaoFinanceira.value(), QStringLiteral("16501555000157"));
    EXPECT_TRUE(formas[1]->transacaoAtiva());
    EXPECT_TRUE(formas[2]->transacaoAtiva());
}

TEST_F(Finalizacao, RecusaDaCobrancaParaAFinalizacao) {
    PagamentoIntegradoPOSDto app;
    app.fields.id = QStringLiteral("app-1");
    apps_->apps = {app};
    PdvController &c = controlador(80);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoDebito, 80);
    c.ganchos().cobrar = [&](QWidget *, const VendaFormaPagamentoDto &, std::pair<int, int>,
                             const std::shared_ptr<LoadingDialogController> &,
                             const std::vector<PagamentoIntegradoPOSDto> &) -> std::pair<PagamentoIntegradoPOSDto, TransacaoHubDto> {
        throw AppException(QStringLiteral("Transação recebida diferente da transação esperada."));
    };
    QString erro;
    testing_ui::whenModal([&](QWidget *m) {
        auto *d = qobject_cast<StepperLoadingDialog *>(m);
        ASSERT_TRUE(testing_ui::waitFor([&] { return d->controller()->stepCurrent.value()->statusError(); }));
        erro = d->controller()->stepCurrent.value()->messageError();
        d->findChild<QPushButton *>(QStringLiteral("Btn Cancelar Cobranca"))->click();
    });
    EXPECT_FALSE(c.finalizarVenda(nullptr, true));
    EXPECT_EQ(erro, QStringLiteral("Transação recebida diferente da transação esperada."));
    EXPECT_TRUE(salvas.isEmpty());
    EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value());
}

TEST_F(Finalizacao, CancelamentoDaTransacaoAoRemover) {
    PagamentoIntegradoPOSDto app;
    app.fields.id = QStringLiteral("app-1");
    apps_->apps = {app};
    PdvController &c = controlador(60);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::cartaoCredito, 60);
    auto forma = c.venda.value()->pagamento.value()->formasPagamentos()[0];
    auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    t->modeloPos = EnumModeloPOS::stone;
    t->codigoAutorizacao = QStringLiteral("AUT-9");
    t->idConfigPagamentoIntegradoPos = QStringLiteral("outro-app");
    forma->transacao = t;
    // The app that charged is no longer linked.
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }),
              QStringLiteral("O aplicativo que realizou a transação \"AUT-9\" não está mais vinculado com este dispositivo."));
    t->idConfigPagamentoIntegradoPos = QStringLiteral("app-1");
    c.ganchos().cancelarTransacao = [](const PagamentoIntegradoPOSDto &, const VendaFormaPagamentoDto &) { return TransacaoHubDto{}; };
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }), QStringLiteral("Não foi possível cancelar a transação."));
    EXPECT_TRUE(forma->transacaoAtiva());
    c.ganchos().cancelarTransacao = [](const PagamentoIntegradoPOSDto &, const VendaFormaPagamentoDto &) {
        TransacaoHubDto r;
        r.dataHoraCancelada = QDateTime::currentDateTime();
        return r;
    };
    c.cancelarTransacoesPOS(nullptr, forma);
    EXPECT_FALSE(forma->transacaoAtiva());
    // A transaction of a terminal attached to the device cannot be refunded here.
    t->idConfigPagamentoIntegradoPos = std::nullopt;
    t->base = BaseStoreFields();
    EXPECT_EQ(erroDe([&] { c.cancelarTransacoesPOS(nullptr, forma); }), QStringLiteral("Não foi possível cancelar a transação."));
}

TEST_F(Finalizacao, ObservacaoEDescontoDaVenda) {
    PdvController &c = controlador(100);
    dialogos_->observacoes = {QStringLiteral("  Sem cebola  "), QStringLiteral("   ")};
    c.observacaoVendaOptionMenu(nullptr);
    EXPECT_EQ(c.venda.value()->observacao.value(), QStringLiteral("Sem cebola"));
    c.observacaoVendaOptionMenu(nullptr);
    EXPECT_FALSE(c.venda.value()->observacao.value());
    // An administrator (nobody logged in) gives 10 % at once.
    dialogos_->descontos = {DescontoDto{100, 10, 10, TipoDesconto::DescontoPercentual}};
    c.descontoGlobalOptionMenu(nullptr);
    EXPECT_DOUBLE_EQ(c.venda.value()->descontoPercentual.value(), 10);
    EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 90);
    // With a pending payment order the discount is refused.
    auto ordem = std::make_shared<VendaOrdemPagamentoStore>();
    c.venda.value()->ordensPagamento = QList<OrdemPagamentoPtr>{ordem};
    c.descontoGlobalOptionMenu(nullptr);
    EXPECT_EQ(dialogos_->erros.value(0), QStringLiteral("Não é permitido alterar o desconto com ordem de pagamento pendente."));
}
