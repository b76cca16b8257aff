/*
 * Builds the settings stores that the pages bind to, either from defaults or from a stored record.
 * Reading a record parses the colour texts into numbers and sorts the flat list of opening
 * intervals into one list per weekday. All of it is gathered in a local Dados that is moved into
 * the store at the end, so a bad colour throws before any store exists.
 */
#include "app/modules/administrativo/catalogo_online/factories/configuracao_catalogo_factory.h"

#include "app/shared/exceptions/app_exception.h"

// An interval without a weekday becomes a Sunday one here; the record's own conversion below skips
// such intervals before they get this far.
HoraAtendimentoPtr ConfiguracaoCatalogoHoraAtendimentoStoreFactory::fromDto(const CatalogoHorarioAtendimentoDto &dto) {
    return std::make_shared<ConfiguracaoCatalogoHoraAtendimentoStore>(
        BaseStoreFields::fromBaseDtoFields(dto.fields), dto.diaDaSemana.value_or(EnumDiaAtendimento::domingo), dto.inicio,
        dto.fim, dto.idConfiguracaoCatalogo);
}

ConfiguracaoCatalogoStorePtr ConfiguracaoCatalogoFactory::newStore() {
    ConfiguracaoCatalogoStore::Dados d;
    // Without a current device id the record falls back to the id that stands for no polling
    // device.
    d.idDispositivoPolling = BaseDtoFields::currentDeviceId().value_or(kIdDispositivoPollingNenhum);
    d.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro, EnumCatalogoFormaPagamento::cartao};
    return std::make_shared<ConfiguracaoCatalogoStore>(std::move(d));
}

namespace {

quint32 cor(const QString &texto) {
    bool ok = false;
    // Base 16 into 32 bits: "ffff5252" becomes 0xffff5252, while "#ffff5252" or a nine-digit
    // "1ffff5252" clears ok and is refused.
    const quint32 v = texto.toUInt(&ok, 16);
    if (!ok || texto.isEmpty()) throw AppException(QStringLiteral("Cor inválida: %1.").arg(texto));
    return v;
}

}  // namespace

ConfiguracaoCatalogoStorePtr ConfiguracaoCatalogoFactory::fromDto(const ConfiguracaoCatalogoDto &dto) {
    ConfiguracaoCatalogoStore::Dados d;
    d.base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    d.logo = dto.logo;
    // A default-constructed DTO has empty colour texts, so it cannot be converted; defaults come
    // from newStore instead.
    d.corPrimaria = cor(dto.corPrimaria);
    d.corSecundaria = cor(dto.corSecundaria);
    d.areasAtendidas = dto.areasAtendidas;
    d.catalogoOnlineHabilitado = dto.catalogoHabilitado;
    d.menuDigitalHabilitado = dto.menuDigitalHabilitado;
    // The order must match EnumDiaAtendimento, since the enumerator's number is the index:
    // tercaFeira is 2 and picks d.terca.
    QList<HoraAtendimentoPtr> *porDia[] = {&d.domingo, &d.segunda, &d.terca, &d.quarta, &d.quinta, &d.sexta, &d.sabado};
    // No list and an empty list both leave the seven days empty. Intervals keep the record's order
    // within their day, and one without a weekday is dropped.
    if (dto.horarios)
        for (const auto &h : *dto.horarios)
            if (h.diaDaSemana) porDia[static_cast<int>(*h.diaDaSemana)]->append(ConfiguracaoCatalogoHoraAtendimentoStoreFactory::fromDto(h));
    d.subdominio = dto.subdominio;
    d.mostrarTaxasDelivery = dto.mostrarTaxasDelivery;
    d.enviarPedidoPeloWhatsapp = dto.enviarPedidoPeloWhatsapp;
    d.bloquearPedidosForaDoHorario = dto.bloquearPedidosForaDoHorario;
    d.ultimoIdPedidoImportado = dto.ultimoIdPedidoImportado;
    d.idDispositivoPolling = dto.idDispositivoPolling;
    d.avisoSonoro = dto.avisoSonoro;
    d.avisoSonoroContinuo = dto.avisoSonoroContinuo;
    d.pedidosMenuDigitalHabilitado = dto.pedidosMenuDigitalHabilitado;
    d.opcaoEntrega = dto.opcaoEntrega;
    d.formasPagamentoEntregaRetirada = QList<EnumCatalogoFormaPagamento>(dto.formasPagamentoEntregaRetirada.begin(),
                                                                          dto.formasPagamentoEntregaRetirada.end());
    return std::make_shared<ConfiguracaoCatalogoStore>(std::move(d));
}
