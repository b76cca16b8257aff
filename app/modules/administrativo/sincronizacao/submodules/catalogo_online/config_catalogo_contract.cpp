#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/config_catalogo_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/formas_pagamento_catalogo_json.h"
#include "app/shared/extensions/string_extensions.h"

using namespace contrato;

namespace {

// A time of day by the catalogue's rule; a missing key reads as empty text and fails.
TimeOfDayWithTimeZone horario(const Leitor &l, const char *chave) {
    const Json *v = l.valor(chave);
    const QString texto = !v ? QString() : v->is_string() ? QString::fromStdString(v->get<std::string>())
                                                          : QString::fromStdString(v->dump());
    try {
        return TimeOfDayWithTimeZone::fromTimeString(texto);
    } catch (const std::exception &) {
        falhar(chave, "horário inválido");
    }
}

Json horario(const std::optional<TimeOfDayWithTimeZone> &t) { return t ? texto(t->toString()) : Json(nullptr); }

// Any value in its text form, without "#"; nothing gives an empty colour.
QString cor(const Leitor &l, const char *chave) {
    const Json *v = l.valor(chave);
    if (!v) return {};
    return ext::hexToString(v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump()));
}

int int32(const char *chave, qlonglong v) {
    if (v < INT32_MIN || v > INT32_MAX) falhar(chave, "inteiro fora do intervalo");
    return int(v);
}

}  // namespace

HorarioAtendimentoContract::Json HorarioAtendimentoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const CatalogoHorarioAtendimentoDto *r = registro();
    j["idConfiguracaoCatalogo"] = texto(r ? r->idConfiguracaoCatalogo : std::nullopt);
    j["diaDaSemana"] = r && r->diaDaSemana ? Json(valorDiaAtendimento(*r->diaDaSemana)) : Json(nullptr);
    j["inicio"] = horario(r ? r->inicio : std::nullopt);
    j["fim"] = horario(r ? r->fim : std::nullopt);
    return j;
}

void HorarioAtendimentoContract::fromJson(const Json &json) {
    Leitor l(json);
    CatalogoHorarioAtendimentoDto r;
    r.fields = l.base();
    if (auto dia = l.inteiro("diaDaSemana"); dia && *dia >= INT32_MIN && *dia <= INT32_MAX)
        r.diaDaSemana = diaAtendimentoGetByValue(int(*dia));
    r.inicio = horario(l, "inicio");
    r.fim = horario(l, "fim");
    r.idConfiguracaoCatalogo = l.texto("idConfiguracaoCatalogo");
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}

ConfigCatalogoContract::Json ConfigCatalogoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ConfiguracaoCatalogoDto *r = registro();
    j["logo"] = bytes(r ? r->logo : std::nullopt);
    j["corPrimaria"] = r ? texto(ext::toStringHex(r->corPrimaria)) : Json(nullptr);
    j["corSecundaria"] = r ? texto(ext::toStringHex(r->corSecundaria)) : Json(nullptr);
    j["habilitado"] = se([](const ConfiguracaoCatalogoDto &x) { return x.catalogoHabilitado; });
    j["menuDigitalHabilitado"] = se([](const ConfiguracaoCatalogoDto &x) { return x.menuDigitalHabilitado; });
    j["areasAtendidas"] = texto(r ? r->areasAtendidas : std::nullopt);
    j["subdominio"] = texto(r ? r->subdominio : std::nullopt);
    j["mostrarTaxasDelivery"] = se([](const ConfiguracaoCatalogoDto &x) { return x.mostrarTaxasDelivery; });
    j["enviarPedidoPeloWhatsapp"] = se([](const ConfiguracaoCatalogoDto &x) { return x.enviarPedidoPeloWhatsapp; });
    j["bloquearPedidosForaDoHorario"] = se([](const ConfiguracaoCatalogoDto &x) { return x.bloquearPedidosForaDoHorario; });
    j["horarios"] = lista<HorarioAtendimentoContract>(
        r && r->horarios ? *r->horarios : std::vector<CatalogoHorarioAtendimentoDto>{}, idDispositivo);
    j["ultimoIdPedidoImportado"] = se([](const ConfiguracaoCatalogoDto &x) { return static_cast<std::int64_t>(x.ultimoIdPedidoImportado); });
    j["idDispositivoPolling"] = r ? texto(r->idDispositivoPolling) : Json(nullptr);
    j["avisoSonoro"] = se([](const ConfiguracaoCatalogoDto &x) { return x.avisoSonoro; });
    j["avisoSonoroContinuo"] = se([](const ConfiguracaoCatalogoDto &x) { return x.avisoSonoroContinuo; });
    j["pedidosMenuDigitalHabilitado"] = se([](const ConfiguracaoCatalogoDto &x) { return x.pedidosMenuDigitalHabilitado; });
    j["opcaoEntrega"] = se([](const ConfiguracaoCatalogoDto &x) { return valorOpcaoEntrega(x.opcaoEntrega); });
    j["formasPagamentoEntregaRetirada"] = formasPagamentoCatalogo(r ? &r->formasPagamentoEntregaRetirada : nullptr);
    return j;
}

void ConfigCatalogoContract::fromJson(const Json &json) {
    Leitor l(json);
    ConfiguracaoCatalogoDto r;
    r.fields = l.base();
    r.logo = l.bytes("logo");
    r.corPrimaria = cor(l, "corPrimaria");
    r.corSecundaria = cor(l, "corSecundaria");
    r.catalogoHabilitado = l.booleanoObrigatorio("habilitado");
    r.menuDigitalHabilitado = l.booleanoObrigatorio("menuDigitalHabilitado");
    r.subdominio = l.texto("subdominio");
    r.mostrarTaxasDelivery = l.booleanoObrigatorio("mostrarTaxasDelivery");
    r.enviarPedidoPeloWhatsapp = l.booleanoOu("enviarPedidoPeloWhatsapp", true);
    r.bloquearPedidosForaDoHorario = l.booleanoOu("bloquearPedidosForaDoHorario", false);
    r.areasAtendidas = l.texto("areasAtendidas");
    r.horarios = l.lista<HorarioAtendimentoContract>("horarios");
    r.ultimoIdPedidoImportado = l.inteiro("ultimoIdPedidoImportado").value_or(0);
    r.idDispositivoPolling = l.textoObrigatorio("idDispositivoPolling");
    r.avisoSonoro = l.booleanoObrigatorio("avisoSonoro");
    r.avisoSonoroContinuo = l.booleanoObrigatorio("avisoSonoroContinuo");
    r.pedidosMenuDigitalHabilitado = l.booleanoObrigatorio("pedidosMenuDigitalHabilitado");
    if (auto codigo = l.inteiro("opcaoEntrega")) r.opcaoEntrega = opcaoEntregaGetByValue(int32("opcaoEntrega", *codigo));
    else r.opcaoEntrega = EnumOpcaoEntrega::ambas;
    r.formasPagamentoEntregaRetirada = formasPagamentoCatalogo(l, "formasPagamentoEntregaRetirada");
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}
