#pragma once

#include <QString>
#include <QVariantMap>

// Which features are switched on, for the settings menu's marks.
struct ConfiguracoesResumoDto {
    bool sincronizacaoHabilitada = false;
    bool nfceHabilitada = false;
    bool pagamentoIntegradoHabilitado = false;
    bool ordemPagamentoHabilitado = false;
    bool pixHabilitado = false;
    bool catalogoOnlineHabilitado = false;
    bool menuDigitalHabilitado = false;
    bool ifoodHabilitado = false;
    bool mesasComandasHabilitado = false;
    bool impressoraHabilitada = false;
    bool balancaCheckoutConfigHabilitado = false;
    bool configBalancaEtiquetadoraHabilitado = false;

    // Each flag is true only for the integer 1 in its column (2, a text or null give false).
    static ConfiguracoesResumoDto fromMap(const QVariantMap &row);
    QString toString() const;
    bool operator==(const ConfiguracoesResumoDto &) const = default;
};
