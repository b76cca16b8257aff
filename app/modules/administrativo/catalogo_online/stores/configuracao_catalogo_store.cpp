/*
 * Holds the catalogue settings as editable observable fields and turns them into the record that
 * is saved. A store is built from Dados, edited through its setters and properties, and flattened
 * by toDto(), which asks each interval for its own record. The seven weekday lists are the shared
 * state: dias() fixes their order, Sunday first, and horarios(), the count, the summary text and
 * the mass deletion are built on it. Deletion only stamps a time, so code that reads the lists
 * decides for itself whether deleted intervals count.
 */
#include "app/modules/administrativo/catalogo_online/stores/configuracao_catalogo_store.h"

#include "platform/observable/observable.h"

#include <algorithm>

// ---- one interval

ConfiguracaoCatalogoHoraAtendimentoStore::ConfiguracaoCatalogoHoraAtendimentoStore(
    BaseStoreFields base, EnumDiaAtendimento diaDaSemana, std::optional<TimeOfDayWithTimeZone> inicio,
    std::optional<TimeOfDayWithTimeZone> fim, std::optional<QString> idConfiguracaoCatalogo)
    : base(std::move(base)), idConfiguracaoCatalogo(std::move(idConfiguracaoCatalogo)), diaDaSemana(diaDaSemana),
      inicio(inicio), fim(fim) {}

// value() on inicio and fim belongs to QProperty, so it yields the optional itself and an unset
// time passes on as empty instead of throwing.
CatalogoHorarioAtendimentoDto ConfiguracaoCatalogoHoraAtendimentoStore::toDto() const {
    CatalogoHorarioAtendimentoDto d;
    d.fields = base.toBaseDtoFields();
    d.idConfiguracaoCatalogo = idConfiguracaoCatalogo;
    d.diaDaSemana = diaDaSemana;
    d.inicio = inicio.value();
    d.fim = fim.value();
    return d;
}

// Builds a separate object, so a later edit of the times in one interval does not reach the other.
HoraAtendimentoPtr ConfiguracaoCatalogoHoraAtendimentoStore::clone() const {
    return std::make_shared<ConfiguracaoCatalogoHoraAtendimentoStore>(base.clone(), diaDaSemana, inicio.value(), fim.value(),
                                                                      idConfiguracaoCatalogo);
}

// Puts the same times on another day: the caller supplies the base fields and the weekday, while
// the times and idConfiguracaoCatalogo carry over.
HoraAtendimentoPtr ConfiguracaoCatalogoHoraAtendimentoStore::copyWith(BaseStoreFields novaBase, EnumDiaAtendimento dia) const {
    return std::make_shared<ConfiguracaoCatalogoHoraAtendimentoStore>(std::move(novaBase), dia, inicio.value(), fim.value(),
                                                                      idConfiguracaoCatalogo);
}

QString ConfiguracaoCatalogoHoraAtendimentoStore::toString() const {
    const auto t = [](const std::optional<TimeOfDayWithTimeZone> &v) { return v ? v->toString() : QStringLiteral("null"); };
    return QStringLiteral("inicio: %1,\nfim: %2").arg(t(inicio.value()), t(fim.value()));
}

// ---- the settings

ConfiguracaoCatalogoStore::ConfiguracaoCatalogoStore(Dados d)
    : base(std::make_shared<BaseStoreFields>(d.base ? *d.base : BaseStoreFields())),
      logo(d.logo),
      corPrimaria(d.corPrimaria),
      corSecundaria(d.corSecundaria),
      areasAtendidas(d.areasAtendidas),
      domingo(d.domingo),
      segunda(d.segunda),
      terca(d.terca),
      quarta(d.quarta),
      quinta(d.quinta),
      sexta(d.sexta),
      sabado(d.sabado),
      subdominio(d.subdominio),
      mostrarTaxasDelivery(d.mostrarTaxasDelivery),
      enviarPedidoPeloWhatsapp(d.enviarPedidoPeloWhatsapp),
      bloquearPedidosForaDoHorario(d.bloquearPedidosForaDoHorario),
      ultimoIdPedidoImportado(d.ultimoIdPedidoImportado),
      idDispositivoPolling(d.idDispositivoPolling),
      avisoSonoro(d.avisoSonoro),
      avisoSonoroContinuo(d.avisoSonoroContinuo),
      pedidosMenuDigitalHabilitado(d.pedidosMenuDigitalHabilitado),
      opcaoEntrega(d.opcaoEntrega),
      formasPagamentoEntregaRetirada(d.formasPagamentoEntregaRetirada),
      catalogoOnlineHabilitado_(d.catalogoOnlineHabilitado),
      menuDigitalHabilitado_(d.menuDigitalHabilitado) {}

// The position in the outer list is the day number, 0 for domingo to 6 for sabado, and
// horarioAtendimentoDisplay() relies on it. The lists are copies but their pointers are not, so
// changing an interval reached from here changes the store.
QList<QList<HoraAtendimentoPtr>> ConfiguracaoCatalogoStore::dias() const {
    return {domingo.value(), segunda.value(), terca.value(), quarta.value(), quinta.value(), sexta.value(), sabado.value()};
}

// Deleted intervals are included, so toDto() carries them into the record as well.
QList<HoraAtendimentoPtr> ConfiguracaoCatalogoStore::horarios() const {
    QList<HoraAtendimentoPtr> out;
    for (const auto &dia : dias()) out += dia;
    return out;
}

// Sums up the open days, not the hours. A day counts once it has an interval that is not deleted.
// The order of the cases matters: days 0 and 6 must be caught before the plain two-day text. Days
// 1 to 5 give 5 - 1 + 1 = 5, equal to their count, so they read as a range; days 1, 3 and 5 also
// span 5 but number 3, so they are listed.
std::optional<QString> ConfiguracaoCatalogoStore::horarioAtendimentoDisplay() const {
    const auto lista = dias();
    QList<int> comHorario;
    for (int i = 0; i < lista.size(); ++i)
        if (std::any_of(lista[i].begin(), lista[i].end(), [](const HoraAtendimentoPtr &h) { return !h->deletado(); }))
            comHorario << i;
    // The name comes from the first live interval's own weekday. The fallback to the list position
    // is not reached from below, because each day passed in comes from comHorario and so has such
    // an interval.
    const auto nome = [&](int dia) {
        for (const auto &h : lista[dia])
            if (!h->deletado()) return descricaoDiaAtendimento(h->diaDaSemana);
        return descricaoDiaAtendimento(static_cast<EnumDiaAtendimento>(dia));
    };
    const auto minusculo = [&](int dia) { return nome(dia).toLower(); };
    if (comHorario.isEmpty()) return std::nullopt;
    if (comHorario.size() == 7) return QStringLiteral("Todos os dias");
    if (comHorario.size() == 1) return QStringLiteral("Somente ") + minusculo(comHorario.first());
    if (comHorario == QList<int>{0, 6}) return QStringLiteral("Somente final de semana");
    if (comHorario.size() == 2) return nome(comHorario[0]) + QStringLiteral(" e ") + minusculo(comHorario[1]);
    // The week does not wrap round: days 0, 5 and 6 span 7 but number 3, so they fall through to
    // the list.
    if (comHorario.last() - comHorario.first() + 1 == comHorario.size())
        return QStringLiteral("De ") + minusculo(comHorario.first()) + QStringLiteral(" a ") + minusculo(comHorario.last());
    QStringList nomes;
    for (int d : comHorario) nomes << minusculo(d);
    QString texto = nomes.join(QStringLiteral(", "));
    texto[0] = texto[0].toUpper();
    return texto;
}

// Lowercases before storing, so the returned value can differ from what was passed; an empty
// optional clears the subdomain.
std::optional<QString> ConfiguracaoCatalogoStore::setSubdominio(std::optional<QString> v) {
    if (v) v = v->toLower();
    subdominio = v;
    return v;
}

// One timestamp is taken for the whole batch. Intervals deleted earlier are stamped again, and as
// dataHoraDeletado is a plain member, no property of the store signals a change.
void ConfiguracaoCatalogoStore::deletarHorarios() {
    const QDateTime agora = QDateTime::currentDateTime();
    for (const auto &h : horarios()) h->base.dataHoraDeletado = agora;
}

ConfiguracaoCatalogoDto ConfiguracaoCatalogoStore::toDto() const {
    ConfiguracaoCatalogoDto d;
    if (base) d.fields = base->toBaseDtoFields();
    d.catalogoHabilitado = catalogoHabilitado();
    d.menuDigitalHabilitado = menuDigitalHabilitado();
    d.logo = logo.value();
    // Colours are saved as lowercase hex with no prefix or padding: 0xFFFF5252 becomes ffff5252.
    d.corPrimaria = QString::number(corPrimaria.value(), 16);
    d.corSecundaria = QString::number(corSecundaria.value(), 16);
    d.areasAtendidas = areasAtendidas.value();
    d.subdominio = subdominio.value();
    d.mostrarTaxasDelivery = mostrarTaxasDelivery.value();
    d.enviarPedidoPeloWhatsapp = enviarPedidoPeloWhatsapp.value();
    d.bloquearPedidosForaDoHorario = bloquearPedidosForaDoHorario.value();
    std::vector<CatalogoHorarioAtendimentoDto> horariosDto;
    for (const auto &h : horarios()) horariosDto.push_back(h->toDto());
    d.horarios = std::move(horariosDto);
    d.ultimoIdPedidoImportado = ultimoIdPedidoImportado.value();
    d.idDispositivoPolling = idDispositivoPolling.value();
    d.avisoSonoro = avisoSonoro.value();
    d.avisoSonoroContinuo = avisoSonoroContinuo.value();
    d.pedidosMenuDigitalHabilitado = pedidosMenuDigitalHabilitado.value();
    d.opcaoEntrega = opcaoEntrega.value();
    const auto formas = formasPagamentoEntregaRetirada.value();
    d.formasPagamentoEntregaRetirada.assign(formas.begin(), formas.end());
    return d;
}

std::shared_ptr<ConfiguracaoCatalogoStore> ConfiguracaoCatalogoStore::clone() const {
    // Sharing the pointers would let an edit in the copy change the original's intervals, so each
    // one is cloned.
    const auto copias = [](const QList<HoraAtendimentoPtr> &l) {
        QList<HoraAtendimentoPtr> out;
        for (const auto &h : l) out << h->clone();
        return out;
    };
    Dados d;
    d.logo = logo.value();
    d.corPrimaria = corPrimaria.value();
    d.corSecundaria = corSecundaria.value();
    d.areasAtendidas = areasAtendidas.value();
    d.catalogoOnlineHabilitado = catalogoHabilitado();
    d.menuDigitalHabilitado = menuDigitalHabilitado();
    d.domingo = copias(domingo.value());
    d.segunda = copias(segunda.value());
    d.terca = copias(terca.value());
    d.quarta = copias(quarta.value());
    d.quinta = copias(quinta.value());
    d.sexta = copias(sexta.value());
    d.sabado = copias(sabado.value());
    d.subdominio = subdominio.value();
    d.mostrarTaxasDelivery = mostrarTaxasDelivery.value();
    d.enviarPedidoPeloWhatsapp = enviarPedidoPeloWhatsapp.value();
    d.bloquearPedidosForaDoHorario = bloquearPedidosForaDoHorario.value();
    d.ultimoIdPedidoImportado = ultimoIdPedidoImportado.value();
    d.idDispositivoPolling = idDispositivoPolling.value();
    d.avisoSonoro = avisoSonoro.value();
    d.avisoSonoroContinuo = avisoSonoroContinuo.value();
    d.pedidosMenuDigitalHabilitado = pedidosMenuDigitalHabilitado.value();
    d.opcaoEntrega = opcaoEntrega.value();
    d.formasPagamentoEntregaRetirada = formasPagamentoEntregaRetirada.value();
    auto copia = std::make_shared<ConfiguracaoCatalogoStore>(std::move(d));
    // d.base was left empty, so the constructor made a new base; it is dropped here for the
    // original's pointer, and a change to the base fields through either store shows in both.
    copia->base = base;
    return copia;
}

QString ConfiguracaoCatalogoStore::toString() const {
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList formas;
    for (auto f : formasPagamentoEntregaRetirada.value()) formas << textoCatalogoFormaPagamento(f);
    // arg() with several values fills the lowest-numbered markers at once: the first call takes %1
    // to %9, the second %10 to %18. A new field needs its marker and its argument at matching
    // positions. qtdHorarios counts deleted intervals too, while the summary text leaves them out.
    return QStringLiteral(
               "corPrimaria: %1,\ncorSecundaria: %2,\nareasAtendidas: %3,\nsubdominio: %4,\nmostrarTaxasDelivery: %5,\n"
               "enviarPedidoPeloWhatsapp: %6,\nbloquearPedidosForaDoHorario: %7,\nultimoIdPedidoImportado: %8,\n"
               "idDispositivoPolling: %9,\navisoSonoro: %10,\navisoSonoroContinuo: %11,\n"
               "pedidosMenuDigitalHabilitado: %12,\nopcaoEntrega: %13,\nformasPagamentoEntregaRetirada: [%14],\n"
               "catalogoHabilitado: %15,\nmenuDigitalHabilitado: %16,\nqtdHorarios: %17,\nhorarioAtendimentoDisplay: %18")
        .arg(QString::number(corPrimaria.value(), 16), QString::number(corSecundaria.value(), 16),
             areasAtendidas.value().value_or(QStringLiteral("null")), subdominio.value().value_or(QStringLiteral("null")),
             b(mostrarTaxasDelivery.value()), b(enviarPedidoPeloWhatsapp.value()), b(bloquearPedidosForaDoHorario.value()),
             QString::number(ultimoIdPedidoImportado.value()), idDispositivoPolling.value())
        .arg(b(avisoSonoro.value()), b(avisoSonoroContinuo.value()), b(pedidosMenuDigitalHabilitado.value()),
             textoOpcaoEntrega(opcaoEntrega.value()), formas.join(QStringLiteral(", ")), b(catalogoHabilitado()),
             b(menuDigitalHabilitado()), QString::number(qtdHorarios()),
             horarioAtendimentoDisplay().value_or(QStringLiteral("null")));
}
