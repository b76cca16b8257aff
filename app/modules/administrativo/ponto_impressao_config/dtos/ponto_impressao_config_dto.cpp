/*
 * Turns a printing point into settings for a network printer, so that code made for ordinary
 * receipt printers can print on it.
 */
#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"

ImpressoraConfigDto PontoImpressaoConfigDto::toImpressoraConfig() const {
    BaseDtoFields base;
    base.id = generateUuidV1();
    ImpressoraConfigDto r(base);
    r.impressoraHabilitada = true;
    r.gavetaDinheiroHabilitado = false;
    r.tipoComunicacaoImpressora = EnumPrinterType::network;
    r.nomeImpressora = QStringLiteral("Ponto Impressão");
    // The address and port travel as one text joined by a colon. A missing part becomes empty text
    // and the colon stays.
    r.ipComunicacao = servidor.value_or(QString()) + QStringLiteral(":") + porta.value_or(QString());
    r.numeroColunas = numeroColunas;
    r.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressoraInfo::value(tamanhoBobinaImpressora);
    r.configuracao = EnumPrinterMode::desabilitado;
    r.aumentarFonteImpressao = aumentarFonteImpressao;
    return r;
}
