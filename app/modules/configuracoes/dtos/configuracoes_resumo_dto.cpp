/*
 * Reads the settings summary row into one flag per feature and prints those flags as text. fromMap
 * sends each column through umInteiro, so one rule decides what counts as switched on, and
 * toString writes the fields in the same order in which fromMap fills them.
 */
#include "app/modules/configuracoes/dtos/configuracoes_resumo_dto.h"

#include <QMetaType>

namespace {
// The stored type is checked before the value because toLongLong would also turn the text "1" into
// 1. Integer 1 gives true; integer 2, text "1" and real 1.0 give false. A column absent from the
// row yields an invalid QVariant, which falls to the default branch.
bool umInteiro(const QVariantMap &row, const char *coluna) {
    const QVariant v = row.value(QString::fromLatin1(coluna));
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong() == 1;
    default:
        return false;
    }
}
}  // namespace

// The names must match the column aliases of the summary query, since a name that is not in the
// row reads as false without an error.
ConfiguracoesResumoDto ConfiguracoesResumoDto::fromMap(const QVariantMap &row) {
    ConfiguracoesResumoDto d;
    d.sincronizacaoHabilitada = umInteiro(row, "sincronizacao_habilitada");
    d.nfceHabilitada = umInteiro(row, "nfce_habilitada");
    d.pagamentoIntegradoHabilitado = umInteiro(row, "pagamento_integrado_habilitado");
    d.ordemPagamentoHabilitado = umInteiro(row, "ordem_pagamento_habilitado");
    d.pixHabilitado = umInteiro(row, "pix_habilitado");
    d.catalogoOnlineHabilitado = umInteiro(row, "catalogo_online_habilitado");
    d.menuDigitalHabilitado = umInteiro(row, "menu_digital_habilitado");
    d.ifoodHabilitado = umInteiro(row, "ifood_habilitado");
    d.mesasComandasHabilitado = umInteiro(row, "mesas_comandas_habilitado");
    d.impressoraHabilitada = umInteiro(row, "impressora_habilitada");
    d.balancaCheckoutConfigHabilitado = umInteiro(row, "balanca_checkout_config_habilitado");
    d.configBalancaEtiquetadoraHabilitado = umInteiro(row, "config_balanca_etiquetadora_habilitado");
    return d;
}

QString ConfiguracoesResumoDto::toString() const {
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // The first arg call fills %1 to %9 and leaves %10 to %12 for the second, so the order of the
    // values must follow the numbering.
    return QStringLiteral(
               "ConfiguracoesResumoDto(sincronizacaoHabilitada: %1, nfceHabilitada: %2, pagamentoIntegradoHabilitado: %3, "
               "ordemPagamentoHabilitado: %4, pixHabilitado: %5, catalogoOnlineHabilitado: %6, menuDigitalHabilitado: %7, "
               "ifoodHabilitado: %8, mesasComandasHabilitado: %9, impressoraHabilitada: %10, "
               "balancaCheckoutConfigHabilitado: %11, configBalancaEtiquetadoraHabilitado: %12)")
        .arg(b(sincronizacaoHabilitada), b(nfceHabilitada), b(pagamentoIntegradoHabilitado), b(ordemPagamentoHabilitado),
             b(pixHabilitado), b(catalogoOnlineHabilitado), b(menuDigitalHabilitado), b(ifoodHabilitado),
             b(mesasComandasHabilitado))
        .arg(b(impressoraHabilitada), b(balancaCheckoutConfigHabilitado), b(configBalancaEtiquetadoraHabilitado));
}
