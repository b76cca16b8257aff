/*
 * Joins the real sale, service and POS-setting services to the test database and puts a local HTTP
 * server in place of the payment-order API. vendaMesa stores a sale through vendaService_, and
 * servico builds the board service over the same members, so each sees what the other wrote.
 * Payment orders reach fake_, which counts them in enviadas and lists the deleted ones in
 * canceladas, while patches of a service go to a stub that throws. SetUp has to run first, since
 * it inserts the product and the till and sets the API address. TearDown stops the server and
 * clears the shared remote context.
 */
#pragma once

// Full table sales stored by the sale service, a fake payment-order server
// and a cloud of services that may refuse the closing flag.
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/api/remote_context.h"
#include "tests/mesas_comandas_board/board_fixture.h"
#include "tests/venda/venda_banco_fixture.h"

#include <atomic>

// The cloud of sales: answers what it was sent.
class VendasNuvemEco : public IVendaSincService {
public:
    VendaDto post(const VendaDto &v) override { return v; }
    VendaDto put(const VendaDto &v) override { return v; }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &) override { return {}; }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &) override {}
    // A lookup by id finds nothing, so this cloud never offers a copy that differs from the local
    // sale.
    std::optional<VendaDto> getById(const QString &) override { return std::nullopt; }
    VendaDto antesDeSalvar(VendaDto v) override { return v; }
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &o, const VendaDto &d,
                                                                      const QString &) override {
        // Both sales come back unchanged and in the order they were passed.
        return std::pair{o, d};
    }
};

// The cloud of services: refuses every closing flag (another version there).
class AtendimentosNuvemRecusa : public IVendaAtendimentoSincService {
public:
    // The queries answer as if no service were open and every identifier were free, which leaves
    // the patch as the one call that fails.
    bool existsAtendimentoAberto() override { return false; }
    bool existsAtendimentoAbertoEmMesaOuComanda() override { return false; }
    bool verificaIdentificadorDisponivel(const QString &) override { return true; }
    std::vector<VendaAtendimentoDto> updatePatch(const JsonPatchDocument &) override {
        // Counted before the throw, so a test can prove that the cloud was asked although the call
        // failed.
        ++patches;
        throw LockedException(QStringLiteral("Versão desatualizada."));
    }
    int patches = 0;
};

class FechamentoFixture : public BoardFixture {
public:
    using Json = nlohmann::ordered_json;
    void SetUp() override {
        BoardFixture::SetUp();
        // vendaMesa sells this product. No unit, subgroup or group rows are inserted with it, so
        // the insert relies on the foreign keys that BoardFixture::SetUp has turned off.
        db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, "
                                    "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque) "
                                    "VALUES ('p1', 'Suco', 'u', 's', 'g', 0, 1, 100)"));
        // The till is tied to the current device, so the device query from BoardFixture::SetUp
        // must already be in place. No closing time is written.
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
                     {BaseDtoFields::currentDeviceId().value_or(QStringLiteral("00000000-0000-0000-0000-000000000000"))});
        // Gives a token to any caller without looking at the request, so tests need no
        // credentials.
        fake_.Post("/op/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"op-1"})", "application/json");
        });
        fake_.Post("/op/ordemPagamento", [this](const httplib::Request &req, httplib::Response &res) {
            Json o = Json::parse(req.body);
            // The answer is the order as received plus an id. The counter goes up before the
            // addition, so the first order gets 501 and the second 502.
            o["id"] = 500 + ++enviadas;
            res.set_content(o.dump(), "application/json");
        });
        fake_.Delete(R"(/op/ordemPagamento/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            // The id is the digits captured from the path: deleting order 501 appends 501 to the
            // list, in the order the requests arrive.
            canceladas.push_back(std::stoi(req.matches[1]));
            res.set_content("{}", "application/json");
        });
        fake_.start();
        // The op/ at the end matches the prefix of the routes above; without it the API's calls
        // would meet none of them.
        os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", fake_.base() + "op/");
        RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 4321, ""}; };
        // The token is kept in static state, so one left by an earlier test is dropped and this
        // test starts by authenticating.
        OrdemPagamentoApi::resetTokenForTesting();
    }
    void TearDown() override {
        // The server goes first, because its handlers write to members of this object.
        fake_.stop();
        // A default-built context replaces the shared one, which also removes the company data
        // function set in SetUp.
        RemoteContext::instance() = RemoteContext();
        BoardFixture::TearDown();
    }

    // Saved through the same posService_ that servico hands to the board service, so a board
    // service built before or after this call can find it.
    void posVinculado(int idPos = 9) {
        OrdemPagamentoConfigPosDto p;
        p.idPos = idPos;
        p.nome = QStringLiteral("POS do salão");
        p.serial = QStringLiteral("SER-9");
        posService_->saveOrUpdate(p);
    }

    // An open table sale with one item, stored.
    VendaDto vendaMesa(const MesaConfigDto &mesa) {
        // p1 is the product inserted in SetUp, so the item leads to a row that exists.
        VendaDto v = VendaBanco::mesa({VendaBanco::item(QStringLiteral("p1"), 2)});
        VendaAtendimentoDto a;
        a.idMesa = mesa.fields.id;
        // The identifier is the table number as text, so table 4 is shown as "4".
        a.identificador = QString::number(mesa.numero);
        v.atendimento = a;
        // Callers get what the service answers and not the local DTO, so they go on with the sale
        // as it was saved.
        return vendaService_->saveOrUpdate(v);
    }

    // Each call makes a new service, but over the shared sale, service and POS objects. Effects
    // such as the count of patches can therefore be read from the fixture whichever service caused
    // them.
    std::shared_ptr<MesaComandaService> servico() {
        MesaComandaService::Dependencias d;
        d.repository = std::make_shared<MesaComandaRepository>();
        d.vendaRepository = vendaRepo_;
        d.vendaAtendimentoService = atendimentoService_;
        d.ordemPagamentoApiService = std::make_shared<OrdemPagamentoApiService>();
        d.vendaService = vendaService_;
        d.ordemPagamentoConfigPosService = posService_;
        d.mesaConfigService = std::make_shared<MesaConfigService>(std::make_shared<MesaConfigRepositoryLocal>());
        // Both lambdas read the member when they are called, so replacing configServico_ or
        // switching cloud_ also affects a service built earlier.
        d.configMesasComandas = [this] { return configServico_(); };
        d.cloudAtivada = [this] { return cloud_; };
        return std::make_shared<MesaComandaService>(std::move(d));
    }
    // Pending means status 0 and no deletion time. A sale with one pending, one cancelled and one
    // deleted order gives 1.
    int pendentes(const QString &idVenda) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM venda_ordem_pagamento WHERE id_venda = ? AND status = 0 "
                                     "AND data_hora_deletado IS NULL"),
                      {idVenda})
            .toInt();
    }

    // The settings the board service reads: enabled, served by tables.
    std::function<std::optional<ConfigMesasComandasDto>()> configServico_ = [] {
        ConfigMesasComandasDto c;
        c.habilitado = true;
        return std::optional<ConfigMesasComandasDto>(c);
    };
    FakeHttpServer fake_;
    // Raised on a thread of the HTTP server and read by the test, hence atomic.
    std::atomic<int> enviadas{0};
    std::vector<int> canceladas;
    // Members are built in the order they are declared. This repository and the cloud stub must
    // stay above the services that copy their pointers, or those would read members not yet
    // constructed.
    std::shared_ptr<VendaRepositoryLocal> vendaRepo_ = VendaRepositoryLocal::criar();
    // Held by its concrete type, so that tests can read patches after the service has used it
    // through the interface.
    std::shared_ptr<AtendimentosNuvemRecusa> atendimentosNuvem_ = std::make_shared<AtendimentosNuvemRecusa>();
    std::shared_ptr<VendaAtendimentoService> atendimentoService_ = std::make_shared<VendaAtendimentoService>(
        std::make_shared<VendaAtendimentoRepository>(), atendimentosNuvem_, std::make_shared<TaxaServicoRepositoryLocal>());
    // The bills service gets a sale lookup that finds nothing, and the sale service gets the
    // echoing cloud, so saving depends on no outside answer.
    std::shared_ptr<VendaService> vendaService_ = std::make_shared<VendaService>(VendaService::Dependencias(
        vendaRepo_,
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, std::make_shared<VendasNuvemEco>()));
    std::shared_ptr<OrdemPagamentoConfigPosService> posService_ = std::make_shared<OrdemPagamentoConfigPosService>();
};
