#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/integracoes/delivery/submodules/taxa/services/taxa_delivery_service.h"

// A delivery fee on the cloud wire; its sender is optional on reading.
class TaxaDeliveryContract : public contrato::Contrato<TaxaDeliveryDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override {
        Json j = contrato::base(campos(), idDispositivo);
        const TaxaDeliveryDto *r = registro();
        j["nome"] = r ? contrato::texto(r->nome) : Json(nullptr);
        j["valor"] = r ? contrato::decimal(r->valor) : Json(nullptr);
        return j;
    }
    void fromJson(const Json &json) override {
        contrato::Leitor l(json);
        TaxaDeliveryDto r;
        r.fields = l.base();
        r.nome = l.textoObrigatorio("nome");
        r.valor = l.decimalObrigatorio("valor");
        const QString dispositivo = l.idDispositivo();
        dto = r;
        idDispositivo = dispositivo;
    }
};

class TaxaDeliverySincService
    : public BaseSincService<TaxaDeliveryDto, TaxaDeliveryContract, TaxaDeliveryRepositoryLocal, ITaxaDeliverySincService> {
public:
    explicit TaxaDeliverySincService(std::shared_ptr<TaxaDeliveryRepositoryLocal> r = std::make_shared<TaxaDeliveryRepositoryLocal>(),
                                     QString endPoint = QStringLiteral("taxasdelivery"))
        : BaseSincService(std::move(r)), endPoint_(std::move(endPoint)) {}
    QString endPoint() const override { return endPoint_; }
    QString getDescricaoEntidade() const override { return QStringLiteral("taxas de delivery"); }

private:
    const QString endPoint_;
};
