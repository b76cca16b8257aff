#pragma once

#include "app/modules/administrativo/nfe_config/dtos/certificado_digital_dto.h"
#include "app/modules/administrativo/nfe_config/enums/tipo_crt_nf_enum.h"
#include "app/modules/administrativo/nfe_config/enums/tipo_emissao_nfce_enum.h"
#include "app/modules/nfe_web_service_configuration/enums/ambiente_enum.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// The NF-e/NFC-e settings of the company (one row of config_nfe).
struct NfeConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<CertificadoDigitalDto> certificadoDigital;
    std::optional<int> idCsc;
    std::optional<QString> csc;
    std::optional<QString> motivoCancelamentoNfce;
    std::optional<EnumTipoEmissaoNfce> tipoEmissaoNfce;
    std::optional<QString> justificativaContingenciaNfce;
    std::optional<int> serieNfce;
    std::optional<int> serieNfe;
    std::optional<int> ultimoNumeroNfce;
    std::optional<int> ultimoNumeroNfe;
    std::optional<QDateTime> dataHoraEntradaEmContingencia;
    std::optional<EnumAmbiente> ambiente;
    std::optional<bool> isNfcHabilitada;
    bool informacoesPosHabilitado = false;
    std::optional<bool> obrigatorioInformarInstituicaoFinanceira;
    std::optional<bool> obrigatorioInformarBandeiraCartao;
    std::optional<bool> obrigatorioInformarNumeroAutorizacao;
    std::optional<QString> uuidCertificadoDigital;
    EnumTipoCrtNotaFiscal codigoRegimeTributario = EnumTipoCrtNotaFiscal::simplesNacional;
    std::optional<bool> imprimirComprovanteNaoFiscal;
    std::optional<QString> informacoesAdicionais;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const NfeConfigDto &o) const {
        return fields == o.fields && certificadoDigital == o.certificadoDigital && idCsc == o.idCsc && csc == o.csc &&
               motivoCancelamentoNfce == o.motivoCancelamentoNfce && tipoEmissaoNfce == o.tipoEmissaoNfce &&
               justificativaContingenciaNfce == o.justificativaContingenciaNfce && serieNfce == o.serieNfce &&
               serieNfe == o.serieNfe && ultimoNumeroNfce == o.ultimoNumeroNfce &&
               ultimoNumeroNfe == o.ultimoNumeroNfe &&
               dataHoraEntradaEmContingencia == o.dataHoraEntradaEmContingencia && ambiente == o.ambiente &&
               isNfcHabilitada == o.isNfcHabilitada && informacoesPosHabilitado == o.informacoesPosHabilitado &&
               obrigatorioInformarInstituicaoFinanceira == o.obrigatorioInformarInstituicaoFinanceira &&
               obrigatorioInformarBandeiraCartao == o.obrigatorioInformarBandeiraCartao &&
               obrigatorioInformarNumeroAutorizacao == o.obrigatorioInformarNumeroAutorizacao &&
               uuidCertificadoDigital == o.uuidCertificadoDigital &&
               codigoRegimeTributario == o.codigoRegimeTributario &&
               imprimirComprovanteNaoFiscal == o.imprimirComprovanteNaoFiscal &&
               informacoesAdicionais == o.informacoesAdicionais;
    }
};
