/*
 * Describes the program; its line takes the name and version and leaves the database and system
 * names out.
 */
#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QString>

// The application (Z3).
struct RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::Z3;
    QString nomeAplicativo;
    QString versao;
    QString nomeBancoDados;
    QString nomeSistema;

    QString montarLinhaArquivo() const;
};
