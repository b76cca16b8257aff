/*
 * Holds what the printed note needs beyond the company and printer data handed to the base class;
 * build() reads these members when it fills the input for tessaly.
 */
#pragma once

#include "app/modules/app_config/dtos/app_config_dto.h"
#include "app/shared/comprovante/comprovante_documento.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

// The printed NFC-e of one note (one copy of it in contingency).
class ComprovanteDANFE : public ComprovanteDocumento {
public:
    ComprovanteDANFE(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada, tessaly::NFe nfe,
                     QString protocolo, QDateTime dataAutorizacao, AppConfigDto appConfig, bool viaConsumidor,
                     QString mensagemSefaz, QString observacao, std::optional<int> numeroAtendimento);
    IComprovante &build() override;

private:
    tessaly::NFe nfe_;
    QString protocolo_;
    QDateTime dataAutorizacao_;
    AppConfigDto appConfig_;
    bool viaConsumidor_;
    QString mensagemSefaz_;
    QString observacao_;
    // When empty, build() leaves the input's numeroAtendimento at its default instead of printing
    // a zero.
    std::optional<int> numeroAtendimento_;
};
