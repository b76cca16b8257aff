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

#include <map>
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
    std::optional<VendaDto> getById(const QString &) override { return std::nullopt; }
    VendaDto antesDeSalvar(VendaDto v) override { return v; }
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &o, const VendaDto &d,
                                                                      const QString &) override {
        return std::pair{o, d};
    }
};

// The cloud of services: refuses every closing flag (another version there).
class AtendimentosNuvemRecusa : public IVendaAtendimentoSincService {
public:
    bool existsAtendimentoAberto() override { return false; }
    bool existsAtendimentoAbertoEmMesaOuComanda() override { return false; }
    bool verificaIdentificadorDisponivel(const QString &) override { return true; }
    std::vector<VendaAtendimentoDto> updatePatch(const JsonPatchDocument &) override {
        ++patches;
        throw LockedException(QStringLiteral("Versão desatualizada."));
    }
    int patches = 0;
};

// The sale service with the sale's service record, fees and payment orders
// kept in their tables: the sale repository of this build stores the sale and
// its lines only, so these children are written and read back here.
class VendaServiceComFilhos : public IVendaService {
public:
    explicit VendaServiceComFilhos(std::shared_ptr<VendaService> real) : real_(std::move(real)) {}
    VendaDto saveOrUpdate(VendaDto venda, std::vector<VendaDto> finalizadas = {}) override {
        VendaDto salva = real_->saveOrUpdate(std::move(venda), std::move(finalizadas));
        const QString id = *salva.base.id;
        SQFLiteHelper::getDb()->transaction([&](Transaction &t) {
            atendimentos_.updateChildren(salva, id, t);
            for (auto &o : salva.ordensPagamento) {
                if (!o.base) o.base = BaseDtoFields{};
                o.base->generateInitialFields();
                o.idVenda = id;
                t.execute(QStringLiteral("INSERT OR REPLACE INTO venda_ordem_pagamento (id_venda_ordem_pagamento, "
                                         "data_hora_criado, data_hora_deletado, id_ordem_pagamento, id_venda, nome_pos, "
                                         "status) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {*o.base->id, dateTimeToIso(*o.base->dataHoraCriado),
                           o.base->dataHoraDeletado ? QVariant(dateTimeToIso(*o.base->dataHoraDeletado)) : QVariant(),
                           o.idOrdemPagamento, id, o.nomePOS, enumValor(o.status)});
            }
        });
        taxas_[id] = salva.taxasServico;
        return salva;
    }
    VendaDto saveOrUpdateInTransaction(VendaDto venda, Transaction &txn) override {
        return real_->saveOrUpdateInTransaction(std::move(venda), txn);
    }
    void validarVenda(const VendaDto &venda) override { real_->validarVenda(venda); }
    void cancelar(VendaDto venda) override { real_->cancelar(std::move(venda)); }
    void deleteVenda(VendaDto &venda, Transaction *txn = nullptr) override { real_->deleteVenda(venda, txn); }
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        auto v = real_->getById(id, deleted);
        if (!v) return v;
        auto db = SQFLiteHelper::getDb();
        const auto a = db->query(QStringLiteral("SELECT * FROM venda_atendimento WHERE id_venda = ?"), {*v->base.id});
        if (!a.isEmpty()) v->atendimento = atendimentos_.fromMap(a.first()).dto();
        v->ordensPagamento.clear();
        for (const auto &r : db->query(QStringLiteral("SELECT * FROM venda_ordem_pagamento WHERE id_venda = ? AND "
                                                      "data_hora_deletado IS NULL ORDER BY data_hora_criado"),
                                       {*v->base.id})) {
            VendaOrdemPagamentoDto o;
            o.base = BaseDtoFields{};
            o.base->id = r.value(QStringLiteral("id_venda_ordem_pagamento")).toString();
            o.base->dataHoraCriado = dateTimeFromIso(std::optional(r.value(QStringLiteral("data_hora_criado")).toString()));
            o.idOrdemPagamento = r.value(QStringLiteral("id_ordem_pagamento")).toInt();
            o.idVenda = v->base.id;
            o.nomePOS = r.value(QStringLiteral("nome_pos")).toString();
            o.status = *enumGetByValue<EnumStatusOrdemPagamento>(r.value(QStringLiteral("status")).toInt());
            v->ordensPagamento.push_back(o);
        }
        if (auto t = taxas_.find(*v->base.id); t != taxas_.end()) v->taxasServico = t->second;
        return v;
    }
    VendaDto updateStatusPedidoDelivery(VendaDto venda) override { return real_->updateStatusPedidoDelivery(std::move(venda)); }

private:
    std::shared_ptr<VendaService> real_;
    mutable VendaAtendimentoChildRepositoryLocal atendimentos_;
    std::map<QString, std::vector<VendaTaxaServicoDto>> taxas_;
};

class FechamentoFixture : public BoardFixture {
public:
    using Json = nlohmann::ordered_json;
    void SetUp() override {
        BoardFixture::SetUp();
        db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, "
                                    "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque) "
                                    "VALUES ('p1', 'Suco', 'u', 's', 'g', 0, 1, 100)"));
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
                     {BaseDtoFields::currentDeviceId().value_or(QStringLiteral("00000000-0000-0000-0000-000000000000"))});
        fake_.Post("/op/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"op-1"})", "application/json");
        });
        fake_.Post("/op/ordemPagamento", [this](const httplib::Request &req, httplib::Response &res) {
            Json o = Json::parse(req.body);
            o["id"] = 500 + ++enviadas;
            res.set_content(o.dump(), "application/json");
        });
        fake_.Delete(R"(/op/ordemPagamento/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            canceladas.push_back(std::stoi(req.matches[1]));
            res.set_content("{}", "application/json");
        });
        fake_.start();
        os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", fake_.base() + "op/");
        RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 4321, ""}; };
        OrdemPagamentoApi::resetTokenForTesting();
    }
    void TearDown() override {
        fake_.stop();
        RemoteContext::instance() = RemoteContext();
        BoardFixture::TearDown();
    }

    void posVinculado(int idPos = 9) {
        OrdemPagamentoConfigPosDto p;
        p.idPos = idPos;
        p.nome = QStringLiteral("POS do salão");
        p.serial = QStringLiteral("SER-9");
        posService_->saveOrUpdate(p);
    }

    // An open table sale with one item, stored.
    VendaDto vendaMesa(const MesaConfigDto &mesa) {
        VendaDto v = VendaBanco::mesa({VendaBanco::item(QStringLiteral("p1"), 2)});
        VendaAtendimentoDto a;
        a.idMesa = mesa.fields.id;
        a.identificador = QString::number(mesa.numero);
        v.atendimento = a;
        return vendaService_->saveOrUpdate(v);
    }

    std::shared_ptr<MesaComandaService> servico() {
        MesaComandaService::Dependencias d;
        d.repository = std::make_shared<MesaComandaRepository>();
        d.vendaRepository = vendaRepo_;
        d.vendaAtendimentoService = atendimentoService_;
        d.ordemPagamentoApiService = std::make_shared<OrdemPagamentoApiService>();
        d.vendaService = vendaService_;
        d.ordemPagamentoConfigPosService = posService_;
        d.mesaConfigService = std::make_shared<MesaConfigService>(std::make_shared<MesaConfigRepositoryLocal>());
        d.configMesasComandas = [this] { return configServico_(); };
        d.cloudAtivada = [this] { return cloud_; };
        return std::make_shared<MesaComandaService>(std::move(d));
    }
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
    std::atomic<int> enviadas{0};
    std::vector<int> canceladas;
    std::shared_ptr<VendaRepositoryLocal> vendaRepo_ = std::make_shared<VendaRepositoryLocal>();
    std::shared_ptr<AtendimentosNuvemRecusa> atendimentosNuvem_ = std::make_shared<AtendimentosNuvemRecusa>();
    std::shared_ptr<VendaAtendimentoService> atendimentoService_ = std::make_shared<VendaAtendimentoService>(
        std::make_shared<VendaAtendimentoRepository>(), atendimentosNuvem_, std::make_shared<TaxaServicoRepositoryLocal>());
    std::shared_ptr<VendaServiceComFilhos> vendaService_ =
        std::make_shared<VendaServiceComFilhos>(std::make_shared<VendaService>(VendaService::Dependencias(
            vendaRepo_,
            std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                       [](const QStringList &) { return std::vector<VendaDto>{}; }),
            nullptr, std::make_shared<VendasNuvemEco>())));
    std::shared_ptr<OrdemPagamentoConfigPosService> posService_ = std::make_shared<OrdemPagamentoConfigPosService>();
};
