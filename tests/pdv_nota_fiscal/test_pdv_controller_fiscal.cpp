// The counter controller's fiscal switches and the buyer's document of the note.
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "tests/pdv/pdv_fixture.h"

namespace {

// Runs the counter controller against in-memory services to check its switch for offline
// contingency, the buyer's document on the note and the steps that end a payment. A test fills the
// two fakes, gets a loaded controller from montar(), calls it, and then looks at three places that
// must agree: the configuration held by the fake, the application controller and the current sale.
// Since the fakes are shared with the controller, they can also be changed after it has been
// built.
class NfeConfigFalsa : public INfeConfigService {
public:
    std::optional<NfeConfigDto> getFirst() const override { return config; }
    // The id plays no part: this fake knows a single configuration and returns it for any id, or
    // nothing while none is set.
    std::optional<NfeConfigDto> getById(const std::optional<QString> &, bool) const override { return config; }
    std::vector<NfeConfigDto> getAll() const override { return {}; }
    NfeConfigDto saveOrUpdate(NfeConfigDto r) override { return r; }
    NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto r, Transaction &) override { return r; }
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override { return r; }
    // The one method here that stores what it gets; the save methods just hand their argument
    // back. The counter lets a test prove how many writes took place.
    void updateNfcContingenciaOffline(const NfeConfigDto &r) override {
        ++gravacoes;
        config = r;
    }
    std::optional<NfeConfigDto> config;
    int gravacoes = 0;
};

class ClientesFalsos : public IClienteService {
public:
    std::vector<ClienteDto> getAll(SqlExecutor *) const override { return lista; }
    std::optional<ClienteDto> getById(const std::optional<QString> &, bool) const override { return std::nullopt; }
    ClienteDto saveOrUpdate(ClienteDto r) override { return r; }
    void deleteRecord(ClienteDto) override {}
    // Compares the text as it stands, so a customer registered as "529.982.247-25" is not found by
    // the digits alone. The first match in the list wins.
    std::optional<ClienteDto> getByCpfCnpj(const QString &doc) const override {
        for (const auto &c : lista)
            if (c.cpf == doc || c.cnpj == doc) return c;
        return std::nullopt;
    }
    std::vector<ClienteDto> getByTelefone(const QString &) const override { return {}; }
    // Puts the document in cpf whatever its kind and returns the same object, so the caller's
    // customer is changed in place. It expects a customer, as the pointer is used unchecked.
    std::shared_ptr<VendaClienteStore> atualizarCnpjCpfCliente(const QString &doc, std::shared_ptr<VendaClienteStore> c) override {
        c->cpf = doc;
        return c;
    }
    std::vector<ClienteDto> lista;
};

class ControladorFiscal : public PdvFixture {
protected:
    // Builds the controller from the fixture's services and loads it as a counter sale. The
    // reference stays good while controller_ holds the object, and a second call replaces it.
    // Company data that load() should see has to be set before this.
    PdvController &montar() {
        PdvController::Dependencias d;
        d.produtoService = produtos_;
        d.fechamentoCaixaService = caixa_;
        d.appController = app_;
        d.dadosEmpresaService = empresa_;
        d.appConfigService = appConfig_;
        d.configBalancaEtiquetadoraService = etiquetadora_;
        d.balancaCheckoutConfigService = balanca_;
        d.prodComplementoService = std::make_shared<ProdComplementoService>(complementosRepo_);
        d.prodComposicaoService = std::make_shared<ProdComposicaoService>(complementosRepo_);
        d.prodComposicaoItemService = std::make_shared<ProdComposicaoItemService>(saboresRepo_);
        d.dialogos = dialogos_;
        d.nfeConfigService = nfe_;
        d.clienteService = clientes_;
        controller_ = std::make_shared<PdvController>(std::move(d));
        controller_->load(EnumTipoVenda::negociacao);
        return *controller_;
    }
    std::shared_ptr<NfeConfigFalsa> nfe_ = std::make_shared<NfeConfigFalsa>();
    std::shared_ptr<ClientesFalsos> clientes_ = std::make_shared<ClientesFalsos>();
};

TEST_F(ControladorFiscal, OfflineContingencyOnAndOff) {
    PdvController &c = montar();
    // The fake still has no configuration, so there is nothing to switch and the call must fail.
    EXPECT_EQ(erroDe([&] { c.atualizarNfcConfingenciaOffline(QDateTime::currentDateTime(), QStringLiteral("x")); }),
              QString::fromUtf8("Configuração da NFC-e não encontrada."));
    NfeConfigDto cfg;
    CertificadoDigitalDto cert;
    cert.certificadoDigitalArquivo = QByteArray("pfx");
    cfg.certificadoDigital = cert;
    cfg.isNfcHabilitada = false;
    nfe_->config = cfg;
    // montar() ran while the fake was empty, so the controller has to read the configuration
    // again.
    c.carregarNfeConfig();
    EXPECT_TRUE(c.nfcConfigurada());
    EXPECT_FALSE(c.nfcHabilitada()) << "a certificate without the switch";

    const QDateTime inicio = QDateTime::currentDateTime();
    // A start time switches contingency on, and the call with nullopt further down switches it
    // off.
    c.atualizarNfcConfingenciaOffline(inicio, QString::fromUtf8("Sem internet na loja desde cedo"));
    EXPECT_EQ(nfe_->config->tipoEmissaoNfce, EnumTipoEmissaoNfce::contingencia);
    EXPECT_EQ(nfe_->config->dataHoraEntradaEmContingencia, inicio);
    EXPECT_TRUE(app_->modoOffline.value());
    // The application's own copy has to follow the stored record. The ASSERT guards the
    // dereference on the next line.
    ASSERT_TRUE(app_->nfeConfigDto());
    EXPECT_EQ(app_->nfeConfigDto()->tipoEmissaoNfce, EnumTipoEmissaoNfce::contingencia);

    c.atualizarNfcConfingenciaOffline(std::nullopt, QString());
    EXPECT_EQ(nfe_->config->tipoEmissaoNfce, EnumTipoEmissaoNfce::normal);
    EXPECT_FALSE(nfe_->config->dataHoraEntradaEmContingencia.has_value());
    EXPECT_EQ(nfe_->config->justificativaContingenciaNfce, QString::fromUtf8("Sem internet na loja desde cedo")) << "the reason stays";
    EXPECT_FALSE(app_->modoOffline.value());
    // One write for on and one for off: the first call, refused for lack of a configuration, must
    // not have stored anything.
    EXPECT_EQ(nfe_->gravacoes, 2);
}

TEST_F(ControladorFiscal, TheNotesDocument) {
    DadosEmpresaDto e = *empresa_->empresa;
    e.cpfCnpj = QStringLiteral("12345678000195");
    empresa_->empresa = e;
    PdvController &c = montar();
    c.dadosEmpresa = e;
    try {
        // The issuer's CNPJ is held as bare digits and typed here with punctuation, so the
        // comparison has to ignore the formatting.
        c.adicionarCpfCnpjNota(QStringLiteral("12.345.678/0001-95"));
        ADD_FAILURE();
    } catch (const DestinatarioMesmoDoEmitenteNotaFiscalException &ex) {
        EXPECT_EQ(ex.message(),
                  QString::fromUtf8("Destinatário da nota fiscal não pode ser o mesmo do emitente.\nPor favor selecione outro cliente"));
        EXPECT_FALSE(ex.permiteEditarCliente);
        EXPECT_TRUE(ex.permiteBuscarCliente);
    }
    // No customer is registered at this point, so the document stays on the sale exactly as typed.
    // The blank entry after it clears the field again.
    c.adicionarCpfCnpjNota(QStringLiteral("123.456.789-09"));
    EXPECT_EQ(c.venda.value()->cpfCnpjNotaFiscal.value(), QStringLiteral("123.456.789-09"));
    c.adicionarCpfCnpjNota(QStringLiteral("  "));
    EXPECT_FALSE(c.venda.value()->cpfCnpjNotaFiscal.value().has_value());

    ClienteDto ana;
    ana.fields.id = QStringLiteral("ana");
    ana.nome = QStringLiteral("Ana");
    ana.cpf = QStringLiteral("529.982.247-25");
    clientes_->lista = {ana};
    // Now the document belongs to a known customer. The sale takes that customer, and the separate
    // document field ends up empty.
    c.adicionarCpfCnpjNota(QStringLiteral("529.982.247-25"));
    ASSERT_TRUE(c.venda.value()->cliente.value());
    EXPECT_EQ(c.venda.value()->cliente.value()->nome.value(), QStringLiteral("Ana"));
    EXPECT_FALSE(c.venda.value()->cpfCnpjNotaFiscal.value().has_value());

    c.definirLimiteCpf = true;
    // Nothing has been sold, so the total is 0 and equals the limit.
    c.valorLimiteCpf = 0;
    EXPECT_EQ(erroDe([&] { c.verificarValorLimiteCpf(); }), QString()) << "a total equal to the limit passes";
    // A customer with a document needs no question before finalising.
    EXPECT_TRUE(c.informarCnpjCpfNotaAntesDeFinalizar(nullptr));
}

TEST_F(ControladorFiscal, TheFinalisationStepsOfThePayment) {
    PdvController &c = montar();
    c.usarFinalizacaoFiscal(nullptr);
    PdvPagamentoGanchos &g = c.ganchos();
    // The hooks are filled by usarFinalizacaoFiscal(), and this stops the test before an unset one
    // is called.
    ASSERT_TRUE(g.finalizacao);
    EXPECT_TRUE(g.informarCpfCnpjNota(nullptr)) << "no customer and the device does not ask";
    // The stepper runs with its dialog replaced: nothing saved, nothing answered.
    QStringList titulos;
    // Read when the hook runs, not when it is installed, so setting it this late still works. The
    // replaced mostrar receives the finished list of steps, notes their labels and runs none of
    // them, which is why finalizacao returns no value.
    c.ajustarFinalizacao = [&](FinalizarNegociacaoStepper::Dependencias &d) {
        d.mostrar = [&](QWidget *, QList<StepPtr> steps) {
            for (const auto &s : steps) titulos << s->label;
        };
    };
    EXPECT_FALSE(g.finalizacao(nullptr, false, true, c.venda.value()->toDto()).has_value());
    EXPECT_EQ(titulos, QStringList({QString::fromUtf8("Salvar negociação"), QStringLiteral("Emitir NFC-e")}));
}

}  // namespace
