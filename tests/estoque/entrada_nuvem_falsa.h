#pragma once

// The cloud as the stock entries speak to it: a wire form of entries,
// adjustments and suppliers for the tests (the real records come with the
// sync contracts), and a local HTTPS base that answers what the test says.
#include "app/modules/estoque/submodules/entrada/services/entrada_sinc_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_https.h"

#include <functional>

struct ContratoEntradaDeTeste : IEntradaSincService {
    static Json texto(const std::optional<QString> &t) { return t ? Json(t->toStdString()) : Json(nullptr); }
    static Json data(const std::optional<QDateTime> &d) { return d ? Json(dateTimeToIso(*d).toStdString()) : Json(nullptr); }
    static std::optional<QString> ler(const Json &j, const char *k) {
        if (!j.contains(k) || j[k].is_null()) return std::nullopt;
        return QString::fromStdString(j[k].get<std::string>());
    }

    Json entradaToJson(const EntradaDto &e, const std::optional<QString> &dispositivo) const override {
        Json itens = Json::array();
        for (const auto &i : e.itens)
            itens.push_back(Json{{"id", texto(i.fields.id)},
                                 {"dataHoraCriado", data(i.fields.dataHoraCriado)},
                                 {"dataHoraDeletado", data(i.fields.dataHoraDeletado)},
                                 {"idEntrada", i.idEntrada.toStdString()},
                                 {"quantidade", i.quantidade},
                                 {"precoCusto", i.precoCusto},
                                 {"precoCustoTotal", i.precoCustoTotal},
                                 {"idProduto", texto(i.produto ? i.produto->fields.id : std::nullopt)}});
        return Json{{"id", texto(e.fields.id)},
                    {"dataHoraCriado", data(e.fields.dataHoraCriado)},
                    {"dataHoraDeletado", data(e.fields.dataHoraDeletado)},
                    {"idDispositivo", texto(dispositivo)},
                    {"dataHora", data(e.dataHora)},
                    {"idFornecedor", texto(e.fornecedor ? e.fornecedor->fields.id : std::nullopt)},
                    {"idNotaFiscalCompra", texto(e.notaFiscalCompra ? e.notaFiscalCompra->fields.id : std::nullopt)},
                    {"tipoEntrada", enumValor(e.tipoEntrada)},
                    {"itens", itens}};
    }
    std::optional<EntradaDto> entradaFromJson(const Json &j) const override {
        if (!j.is_object() || !j.contains("dataHora")) return std::nullopt;
        EntradaDto e;
        e.fields.id = ler(j, "id");
        e.fields.dataHoraCriado = dateTimeFromIso(ler(j, "dataHoraCriado"));
        e.fields.dataHoraDeletado = dateTimeFromIso(ler(j, "dataHoraDeletado"));
        e.dataHora = *dateTimeFromIso(ler(j, "dataHora"));
        if (auto f = ler(j, "idFornecedor")) {
            e.fornecedor = FornecedorDto();
            e.fornecedor->fields.id = f;
        }
        e.tipoEntrada = *enumGetByValue<EnumTipoEntrada>(j["tipoEntrada"].get<int>());
        for (const auto &ji : j["itens"]) {
            EntradaItemDto i;
            i.fields.id = ler(ji, "id");
            i.fields.dataHoraCriado = dateTimeFromIso(ler(ji, "dataHoraCriado"));
            i.idEntrada = *ler(ji, "idEntrada");
            i.quantidade = ji["quantidade"].get<double>();
            i.precoCusto = ji["precoCusto"].get<double>();
            i.precoCustoTotal = ji["precoCustoTotal"].get<double>();
            ProdutoDto p;
            p.fields.id = ler(ji, "idProduto");
            i.produto = p;
            e.itens.push_back(i);
        }
        return e;
    }
    Json ajusteToJson(const ProdAjusteEstoqueDto &a) const override {
        return Json{{"id", texto(a.fields.id)},
                    {"idProduto", a.idProduto.toStdString()},
                    {"idDispositivo", a.idDispositivo.toStdString()},
                    {"qtdAjuste", a.qtdAjuste},
                    {"idEntrada", texto(a.idEntrada)}};
    }
    ProdAjusteEstoqueDto ajusteFromJson(const Json &j) const override {
        ProdAjusteEstoqueDto a;
        a.fields.id = ler(j, "id");
        a.idProduto = *ler(j, "idProduto");
        a.idDispositivo = *ler(j, "idDispositivo");
        a.qtdAjuste = j["qtdAjuste"].get<double>();
        a.idEntrada = ler(j, "idEntrada");
        return a;
    }
    Json fornecedorToJson(const FornecedorDto &f, const std::optional<QString> &) const override {
        return Json{{"id", texto(f.fields.id)},
                    {"dataHoraCriado", data(f.fields.dataHoraCriado)},
                    {"razaoSocial", f.razaoSocial.toStdString()},
                    {"nomeFantasia", f.nomeFantasia.toStdString()},
                    {"cpfCnpj", f.cpfCnpj.toStdString()}};
    }
    std::optional<FornecedorDto> fornecedorFromJson(const Json &j) const override {
        if (!j.is_object()) return std::nullopt;
        FornecedorDto f(BaseDtoFields{}, *ler(j, "razaoSocial"), *ler(j, "nomeFantasia"), *ler(j, "cpfCnpj"));
        f.fields.id = ler(j, "id");
        f.fields.dataHoraCriado = dateTimeFromIso(ler(j, "dataHoraCriado"));
        return f;
    }
};

// The central base on a local HTTPS server; each resource answers through
// the test's handler (body received -> status and answer).
class NuvemEntradas {
public:
    using Json = nlohmann::ordered_json;
    using Resposta = std::function<std::pair<int, Json>(const Json &corpo)>;

    NuvemEntradas() {
        auto rota = [this](const char *nome) {
            return [this, nome](const httplib::Request &req, httplib::Response &res) {
                const auto [status, corpo] = respostas_[nome](Json::parse(req.body));
                res.status = status;
                res.set_content(corpo.dump(), "application/json");
            };
        };
        https_.server->Post("/api/v1/estoqueFinalizacaoEntrada", rota("estoqueFinalizacaoEntrada"));
        https_.server->Put("/api/v1/entrada", rota("entrada"));
        https_.server->start();
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", https_.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
    }
    ~NuvemEntradas() { os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", QString()); }

    void responder(const char *recurso, Resposta r) { respostas_[recurso] = std::move(r); }
    std::vector<RecordedRequest> pedidos() { return https_.server->requests(); }

private:
    FakeHttps https_;
    std::map<std::string, Resposta> respostas_;
};
