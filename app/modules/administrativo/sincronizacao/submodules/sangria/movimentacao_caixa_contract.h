/*
 * Converts cash movements to and from cloud JSON for whichever record type derives from
 * MovimentacaoCaixaDto.
 */
#pragma once

// A cash withdrawal or top-up on the cloud wire: one writer serves both.
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/movimentacao_caixa_dto.h"

template <class D>
class MovimentacaoCaixaContract : public contrato::Contrato<D> {
    static_assert(std::is_base_of_v<MovimentacaoCaixaDto, D>);

public:
    using Json = contrato::Json;
    using contrato::Contrato<D>::Contrato;

    Json toJson() const override {
        using namespace contrato;
        // The base class depends on D, so its members are found only through this->.
        Json j = base(this->campos(), this->idDispositivo);
        const D *r = this->registro();
        j["valor"] = r ? decimal(r->valor) : Json(nullptr);
        j["motivoExclusao"] = texto(r ? r->motivoExclusao : std::nullopt);
        j["idOperador"] = texto(r ? r->idOperador : std::nullopt);
        j["observacao"] = texto(r ? r->observacao : std::nullopt);
        return j;
    }
    void fromJson(const Json &json) override {
        contrato::Leitor l(json);
        D r;
        r.fields = l.base();
        // A missing amount reads as zero and does not fail.
        r.valor = l.decimalOu("valor", 0.0);
        // This record also stores the device id itself, so it is set in both places; the
        // contract's copy is taken from the record at the end to keep them equal.
        r.idDispositivo = l.idDispositivo();
        r.motivoExclusao = l.texto("motivoExclusao");
        r.idOperador = l.texto("idOperador");
        r.observacao = l.texto("observacao");
        this->dto = r;
        this->idDispositivo = r.idDispositivo;
    }
};
