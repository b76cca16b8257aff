#pragma once

#include "app/modules/administrativo/catalogo_online/enums/enum_catalogo_forma_pagamento.h"
#include "app/modules/administrativo/catalogo_online/enums/enum_dia_atendimento.h"
#include "app/modules/administrativo/catalogo_online/enums/enum_opcao_entrega.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/time/time_of_day.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The all-zero device id: no device polls the catalogue's orders yet.
inline const QString kIdDispositivoPollingNenhum = QStringLiteral("00000000-0000-0000-0000-000000000000");

// One opening interval of the online catalogue.
struct CatalogoHorarioAtendimentoDto : IChildBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idConfiguracaoCatalogo;
    std::optional<EnumDiaAtendimento> diaDaSemana;
    std::optional<TimeOfDayWithTimeZone> inicio;
    std::optional<TimeOfDayWithTimeZone> fim;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &id) override { idConfiguracaoCatalogo = id; }
    bool operator==(const CatalogoHorarioAtendimentoDto &o) const {
        return fields == o.fields && idConfiguracaoCatalogo == o.idConfiguracaoCatalogo && diaDaSemana == o.diaDaSemana &&
               inicio == o.inicio && fim == o.fim;
    }
};

// The company's one settings record of the online catalogue and the
// digital menu, shared by every device through the cloud base.
struct ConfiguracaoCatalogoDto : IBaseDto {
    BaseDtoFields fields;
    bool catalogoHabilitado = false;
    bool menuDigitalHabilitado = false;
    std::optional<QByteArray> logo;
    QString corPrimaria;    // ARGB in lower-case hexadecimal, no "#": ffff5252
    QString corSecundaria;
    std::optional<QString> areasAtendidas;
    std::optional<QString> subdominio;
    bool mostrarTaxasDelivery = false;
    bool enviarPedidoPeloWhatsapp = true;
    bool bloquearPedidosForaDoHorario = false;
    std::optional<std::vector<CatalogoHorarioAtendimentoDto>> horarios;
    qint64 ultimoIdPedidoImportado = 0;
    QString idDispositivoPolling = kIdDispositivoPollingNenhum;
    bool avisoSonoro = false;
    bool avisoSonoroContinuo = false;
    bool pedidosMenuDigitalHabilitado = false;
    EnumOpcaoEntrega opcaoEntrega = EnumOpcaoEntrega::ambas;
    std::vector<EnumCatalogoFormaPagamento> formasPagamentoEntregaRetirada;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // Switches both features at once (the reset of the cloud base passes false).
    void setHabilitar(bool v) { catalogoHabilitado = menuDigitalHabilitado = v; }
    // On: the catalogue or the menu is.
    bool ligado() const { return catalogoHabilitado || menuDigitalHabilitado; }
    bool operator==(const ConfiguracaoCatalogoDto &o) const {
        return fields == o.fields && catalogoHabilitado == o.catalogoHabilitado &&
               menuDigitalHabilitado == o.menuDigitalHabilitado && logo == o.logo && corPrimaria == o.corPrimaria &&
               corSecundaria == o.corSecundaria && areasAtendidas == o.areasAtendidas && subdominio == o.subdominio &&
               mostrarTaxasDelivery == o.mostrarTaxasDelivery && enviarPedidoPeloWhatsapp == o.enviarPedidoPeloWhatsapp &&
               bloquearPedidosForaDoHorario == o.bloquearPedidosForaDoHorario && horarios == o.horarios &&
               ultimoIdPedidoImportado == o.ultimoIdPedidoImportado && idDispositivoPolling == o.idDispositivoPolling &&
               avisoSonoro == o.avisoSonoro && avisoSonoroContinuo == o.avisoSonoroContinuo &&
               pedidosMenuDigitalHabilitado == o.pedidosMenuDigitalHabilitado && opcaoEntrega == o.opcaoEntrega &&
               formasPagamentoEntregaRetirada == o.formasPagamentoEntregaRetirada;
    }
};

// The payment methods the online catalogue can offer, from its own settings
// and from the PIX and digital-account settings.
struct ConfiguracaoCatalogoFormasPagamentoDto {
    bool catalogoOnlineHabilitado = false;
    std::vector<EnumCatalogoFormaPagamento> formasPagamentoCatalogo;
    std::vector<EnumCatalogoFormaPagamento> formasPagamentoPix;
    std::vector<EnumCatalogoFormaPagamento> formasPagamentoContaDigital;

    bool nenhumaFormaPagamentoHabilitada() const {
        return formasPagamentoCatalogo.empty() && formasPagamentoPix.empty() && formasPagamentoContaDigital.empty();
    }
};
