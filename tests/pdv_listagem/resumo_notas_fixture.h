/*
 * Runs the summary's controller against a real database, with only the dialogs replaced. SetUp()
 * stores a product and a sale of it; the controller then loads that sale by id and issues its
 * notes through the inherited services. When it wants to show steps, the fixture runs them on the
 * spot, so an issuing call has finished its steps by the time it returns. Questions, confirmations
 * and errors are collected in lists for the tests to compare.
 */
#pragma once

// A sale on a real database whose notes the summary's controller issues
// through the sale's note service and the local tax authority. Dialogs are
// answered by the fixture; steps run through their real controller.
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "tests/pdv_nota_fiscal/venda_nota_fiscal_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

// The sale reads of the summary over the sale repository.
struct VendasDoBanco : IVendaService {
    // Only getById() reaches the repository. The writing methods return their argument or do
    // nothing, so no change to a sale is stored through this service.
    explicit VendasDoBanco(std::shared_ptr<VendaRepositoryLocal> r) : repo(std::move(r)) {}
    VendaDto saveOrUpdate(VendaDto v, std::vector<VendaDto>) override { return v; }
    VendaDto saveOrUpdateInTransaction(VendaDto v, Transaction &) override { return v; }
    void validarVenda(const VendaDto &) override {}
    void cancelar(VendaDto) override {}
    void deleteVenda(VendaDto &, Transaction *) override {}
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted) const override {
        return repo->getById(id, deleted);
    }
    VendaDto updateStatusPedidoDelivery(VendaDto v) override { return v; }
    std::shared_ptr<VendaRepositoryLocal> repo;
};

class ResumoNotasFixture : public VendaNotaFiscalFixture {
public:
    void SetUp() override {
        // The base sets up the database first, and the product must be there before a sale refers
        // to it. Two units at 4.50 make a sale of 9.00.
        VendaNotaFiscalFixture::SetUp();
        produto({.id = QStringLiteral("refri"), .codigoBarras = QStringLiteral("7891000100103")});
        v = salvar(venda({item(QStringLiteral("refri"), 2, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 10, 9)}));
    }

    std::shared_ptr<PdvVendaResumoController> controller() {
        PdvVendaResumoController::Dependencias d;
        // `vendas` is the inherited sale repository, the one SetUp() saved to, so the controller
        // sees the stored sale.
        d.vendaService = std::make_shared<VendasDoBanco>(vendas);
        d.notaFiscalService = service;
        d.nfeConfigService = std::make_shared<NfeConfigService>(configRepo);
        d.excluirNegociacao = [](QWidget *, const VendaDto &x) { return x; };
        d.vendaNotaFiscalService = notaVenda;
        // Read at each call, so a test can switch the mode after the controller has been created.
        d.modoHomologacao = [this] { return homologacao; };
        d.solicitarCpf = [] { return false; };
        d.clienteService = std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>());
        d.cidadeService = std::make_shared<CidadeService>(std::make_shared<CidadeRepositoryLocal>());
        auto c = std::make_shared<PdvVendaResumoController>(std::move(d));
        PdvVendaResumoController::Telas t;
        // Accepts every confirmation and keeps its two texts joined by "|". The homologation
        // question goes into the same list, which preserves the order between the two kinds.
        t.confirmar = [this](QWidget *, const QString &m, const QString &b) {
            confirmacoes << m + QStringLiteral("|") + b;
            return true;
        };
        t.perguntarCliente = [this](QWidget *, PdvVendaResumoController::PerguntaCliente p, const VendaClienteDto &) {
            perguntas << int(p);
            return resposta;
        };
        t.paginaCliente = [](QWidget *, const VendaClienteDto &) { return std::optional<VendaClienteDto>(); };
        t.confirmarHomologacao = [this](QWidget *) {
            confirmacoes << QStringLiteral("homologação");
            return true;
        };
        t.passos = [this](QWidget *, QList<StepPtr> lista, bool) { rodar(std::move(lista)); };
        t.erro = [this](QWidget *, const QString &m) { erros << m; };
        c->setTelas(std::move(t));
        return c;
    }

    // The steps run to their end through their own controller, as the dialog runs them.
    void rodar(QList<StepPtr> lista) {
        // Kept for the tests to inspect; each run replaces the list of the one before. The list
        // must not be empty, since its first step is the starting one.
        passos = lista;
        auto *sc = new StepperLoadingController(false, lista.first(), lista);
        // The steps hold a plain pointer to their controller, set before init() starts them.
        for (auto &s : lista) s->controller = sc;
        bool fim = false;
        // The wait ends with or without an error; the exception itself is not looked at here.
        sc->init(false, [&fim](std::exception_ptr) { fim = true; });
        // Bounds the wait to 60 seconds, so a step that never ends cannot hang the test run.
        // Meanwhile the loop keeps handling events, which the steps' answers may depend on.
        QDeadlineTimer prazo(60000);
        while (!fim && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Owned by the fixture until the test ends, because the steps in `passos` still point to
        // it.
        controladores_.emplace_back(sc);
    }

    // A controller of the sale whose NFC-e was just authorised.
    std::shared_ptr<PdvVendaResumoController> comNfce() {
        // Loading must come first, as emitirNFCe() works on the loaded sale. The records of this
        // first issue are then cleared, so a test sees only its own steps and confirmations;
        // `perguntas` and `erros` are kept.
        auto c = controller();
        c->load(*v.base.id);
        c->emitirNFCe(nullptr);
        EXPECT_TRUE(c->nfce.value() && c->nfce.value()->situacao == EnumSituacaoNotaFiscal::autorizada);
        passos.clear();
        confirmacoes.clear();
        return c;
    }

    // A receipt query reply in which only the status and its reason vary. Both are inserted as
    // they are, so they must already be valid XML text.
    static std::string retConsRecibo(const std::string &cStat, const std::string &xMotivo) {
        return R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>)" +
               cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>";
    }

    QVariant coluna(const QString &c) {
        // A column name cannot be a bound parameter, so it is written into the statement, while
        // the id is bound. The value comes from the stored row, not from `v`, which may be out of
        // date after an issue.
        return scalar(QStringLiteral("SELECT %1 FROM venda WHERE id_venda = ?").arg(c), {*v.base.id});
    }

    // Has no id until SetUp() replaces it with the stored sale.
    VendaDto v{BaseDtoFields{}, {}, 1};
    bool homologacao = true;
    QList<StepPtr> passos;
    QStringList confirmacoes;
    QList<int> perguntas;
    // The customer dialogs' answer: CONTINUAR unless changed.
    std::optional<bool> resposta = false;
    QStringList erros;

private:
    std::vector<std::unique_ptr<StepperLoadingController>> controladores_;
};
