/*
 * Carries one configuration row with the web service addresses and hands the part needed for
 * sending to the transport library. The optional fields keep "not set" apart from an empty text,
 * and toTransporte passes that difference on unchanged.
 */
#pragma once

#include "app/modules/nfe_web_service_configuration/enums/ambiente_enum.h"
#include "app/modules/nota_fiscal/enums/modelo_enum.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "libs/tessaly/src/nfe_web_service/nfe_web_service_configuration_dto.h"

// The tax-authority addresses for one model, state and environment.
struct NFeWebServiceConfigurationDto : IBaseDto {
    // The common record fields, which code working through IBaseDto reaches by base().
    BaseDtoFields fields;
    std::optional<EnumModelo> modelo;
    QString uf;
    std::optional<EnumAmbiente> ambiente;
    QString versao;
    // The QR code and DANFE addresses are not handed to the transport by toTransporte.
    std::optional<QString> enderecoQrcode;
    std::optional<QString> enderecoDanfe;
    std::optional<QString> enderecoNfeAutorizacao;
    std::optional<QString> enderecoNfeRetAutorizacao;
    std::optional<QString> enderecoNfeConsulta;
    std::optional<QString> enderecoNfeRecepcaoEvento;
    std::optional<QString> enderecoNfeInutilizacao;
    std::optional<QString> enderecoDfeConsulta;
    std::optional<QString> enderecoDfeRecepcao;
    // Also stays behind in toTransporte, so code that needs the sending mode has to read it from
    // this row.
    bool transmissaoSincrona = false;
    std::optional<QString> proxyApi;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // The row as the fiscal transport reads it.
    tessaly::NFeWebServiceConfigurationDto toTransporte() const {
        // Only the seven service addresses and the proxy are copied. Model, state, environment and
        // version are left out, so the right row must be chosen before converting.
        tessaly::NFeWebServiceConfigurationDto t;
        t.endereco_nfe_autorizacao = enderecoNfeAutorizacao;
        t.endereco_nfe_ret_autorizacao = enderecoNfeRetAutorizacao;
        t.endereco_nfe_consulta = enderecoNfeConsulta;
        t.endereco_nfe_recepcao_evento = enderecoNfeRecepcaoEvento;
        t.endereco_nfe_inutilizacao = enderecoNfeInutilizacao;
        t.endereco_dfe_consulta = enderecoDfeConsulta;
        t.endereco_dfe_recepcao = enderecoDfeRecepcao;
        t.proxy_api = proxyApi;
        return t;
    }
};
