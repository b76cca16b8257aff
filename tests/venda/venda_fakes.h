#pragma once

// A recording cloud for sales and a fiscal-note service that cancels on demand.
#include "tests/support/nota_fiscal_nula.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/venda/venda_banco_fixture.h"

// The cloud side of sales, recording what it was sent; answers the sale as sent
// (a table sale gets the cloud's observation) or fails as told.
class NuvemFalsa : public IVendaSincService {
public:
    VendaDto post(const VendaDto &v) override { return responder(QStringLiteral("POST"), v); }
    VendaDto put(const VendaDto &v) override { return responder(QStringLiteral("PUT"), v); }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &d) override {
        chamadas << QStringLiteral("PATCH");
        patch = d.toJson();
        if (falhar) throw AppException(*falhar);
        return {ultima.value_or(VendaDto(BaseDtoFields{}, {}, 1))};
    }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &f) override {
        chamadas << QStringLiteral("finalizarAtendimentos");
        finalizacao = f;
        if (falhar) throw AppException(*falhar);
    }

    std::optional<VendaDto> getById(const QString &) override { return std::nullopt; }
    VendaDto antesDeSalvar(VendaDto v) override { return v; }
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &o, const VendaDto &d,
                                                                      const QString &) override {
        chamadas << QStringLiteral("vendaTransferencia");
        if (durante) durante();
        if (falhar) throw AppException(*falhar);
        if (semResposta) return std::nullopt;
        return std::pair{o, d};
    }

    VendaDto responder(const QString &metodo, VendaDto v) {
        chamadas << metodo;
        enviadas.push_back(v);
        if (durante) durante();
        if (falhar) throw AppException(*falhar);
        v.observacao = QStringLiteral("da nuvem");
        for (auto &i : v.itens) i.operador.reset();
        ultima = v;
        return v;
    }

    QStringList chamadas;
    std::vector<VendaDto> enviadas;
    std::optional<VendaDto> ultima;
    std::optional<FinalizarAtendimentos> finalizacao;
    nlohmann::ordered_json patch;
    std::optional<QString> falhar;
    bool semResposta = false;
    // Runs while the cloud holds the request: another save of the device meanwhile.
    std::function<void()> durante;
};

class NotaFalsa : public NotaFiscalServiceNulo {
public:
    NotaFiscalDto cancelar(NotaFiscalDto &n) override {
        ++cancelamentos;
        NotaFiscalDto c = n;
        if (autorizar) c.cancelamento.protocolo = 135;
        return c;
    }
    std::optional<NotaFiscalDto> getById(const QString &) const override { return NotaFiscalDto{}; }

    int cancelamentos = 0;
    bool autorizar = true;
};
