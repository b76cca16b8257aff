#pragma once

// The shop's receipt printer on an address that never answers: the sale's
// steps print its receipt once it is saved, and fail when the connection
// times out (8 s).
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "platform/modular/modular.h"
#include "tests/support/tcp_printer.h"

class ImpressoraSemResposta {
public:
    ImpressoraSemResposta() {
        ImpressoraConfigDto config;
        config.impressoraHabilitada = true;
        config.tipoComunicacaoImpressora = EnumPrinterType::network;
        config.ipComunicacao = QStringLiteral("127.0.0.1:%1").arg(porta_.port());
        config.numeroColunas = 48;
        config.configuracao = EnumPrinterMode::desabilitado;
        config.tamanhoBobinaImpressora = 80;
        modular::Modular::get<IImpressoraConfigService>()->saveOrUpdate(config);
    }

private:
    SilentTcpPort porta_;
};
