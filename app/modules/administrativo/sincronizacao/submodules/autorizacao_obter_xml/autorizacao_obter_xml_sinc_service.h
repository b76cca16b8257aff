#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/repositories/autorizacao_obter_xml_repository_local.h"
#include "app/modules/administrativo/autorizacao_obter_xml/services/autorizacao_obter_xml_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// One CPF or CNPJ allowed to fetch the XML of the company's notes, on the cloud wire.
class AutorizacaoObterXmlContract : public contrato::Contrato<AutorizacaoObterXmlDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override {
        Json j = contrato::base(campos(), idDispositivo);
        j["cpfCnpj"] = contrato::texto(dto ? dto->cpfCnpj : std::nullopt);
        return j;
    }
    void fromJson(const Json &json) override {
        contrato::Leitor l(json);
        AutorizacaoObterXmlDto r;
        r.fields = l.base();
        r.cpfCnpj = l.textoObrigatorio("cpfCnpj");
        dto = r;
        idDispositivo = l.idDispositivo();
    }
};

class AutorizacaoObterXmlSincService : public BaseSincService<AutorizacaoObterXmlDto, AutorizacaoObterXmlContract,
                                                              AutorizacaoObterXmlRepositoryLocal, IAutorizacaoObterXmlSincService> {
public:
    explicit AutorizacaoObterXmlSincService(
        std::shared_ptr<AutorizacaoObterXmlRepositoryLocal> r = std::make_shared<AutorizacaoObterXmlRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("autorizacaoObterXml"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("CPF/CNPJ autorizados"); }
};
