/*
 * Answers questions about a saved sale without changing it: which lines are new or not cancelled,
 * and which code, title and tag describe it. The filters read two separate marks, the cancelado
 * flag and the timestamps in base, and hand back copies, so edits to a result do not reach the
 * sale. Titles and tags branch on tipoVenda first and then on the optional record that belongs to
 * it.
 */
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include "app/shared/helpers/agrupar_itens.h"


std::vector<VendaItemDto> VendaDto::itensNaoCancelados() const {
    std::vector<VendaItemDto> r;
    for (const auto &i : itens)
        if (!i.cancelado) r.push_back(i);
    return r;
}

// New means not yet stamped with a creation time; a line deleted before that is left out. The
// cancelado flag is not looked at, so a cancelled new line is still returned.
std::vector<VendaItemDto> VendaDto::itensNovos() const {
    std::vector<VendaItemDto> r;
    for (const auto &i : itens)
        if (!i.base.dataHoraCriado && !i.base.dataHoraDeletado) r.push_back(i);
    return r;
}

std::vector<VendaItemComposicaoDto> VendaDto::composicoesNovas() const {
    std::vector<VendaItemComposicaoDto> r;
    // Here base is optional and a composition without one counts as new; the test on c.base must
    // come first, since the rest dereferences it.
    for (const auto &c : composicoes)
        if (!c.base || (!c.base->dataHoraCriado && !c.base->dataHoraDeletado)) r.push_back(c);
    return r;
}

std::vector<VendaItemComposicaoDto> VendaDto::composicoesNaoCanceladas() const {
    std::vector<VendaItemComposicaoDto> r;
    for (const auto &c : composicoes)
        if (!c.cancelado) r.push_back(c);
    return r;
}

// Device 1 and sale 57 give "001.57"; missing codes count as 0 and give "000.0". Padding does not
// cut longer numbers, so device 1234 stays whole.
QString VendaDto::codigoVendaDisplay() const {
    return QStringLiteral("%1.%2")
        .arg(QString::number(codigoDispositivo.value_or(0)).rightJustified(3, QLatin1Char('0')))
        .arg(codigoVenda.value_or(0));
}

// A table wins over a tab when both are set, and with neither the title is "Atendimento". A
// service sale without its atendimento record falls through to the description of its type.
QString VendaDto::tituloVendaDisplay() const {
    if (tipoVenda == EnumTipoVenda::atendimento && atendimento) {
        if (atendimento->idMesa) return QStringLiteral("Mesa ") + atendimento->identificador;
        if (!atendimento->idComanda) return QStringLiteral("Atendimento ") + atendimento->identificador;
        return QStringLiteral("Comanda ") + atendimento->identificador;
    }
    return tipoVenda ? enumDescricao(*tipoVenda) : QStringLiteral("Negociação");
}

// Same choice as tituloVendaDisplay except that a tab reads "Conta de Cliente", so a change to the
// order of the cases concerns both.
QString VendaDto::tituloVendaPAFDisplay() const {
    if (tipoVenda == EnumTipoVenda::atendimento && atendimento) {
        if (atendimento->idMesa) return QStringLiteral("Mesa ") + atendimento->identificador;
        if (!atendimento->idComanda) return QStringLiteral("Atendimento ") + atendimento->identificador;
        return QStringLiteral("Conta de Cliente ") + atendimento->identificador;
    }
    return tipoVenda ? enumDescricao(*tipoVenda) : QStringLiteral("Negociação");
}

// Delivery is settled first. Among services the tab is tested before the table, the reverse of the
// titles: with both set and identificador 12, the tag is "(comanda 12)" while the title is "Mesa
// 12".
QString VendaDto::tipoVendaDisplay() const {
    if (isDelivery()) return isIFood() ? QStringLiteral("(iFood)") : QStringLiteral("(delivery)");
    if (isAtendimento() && atendimento) {
        // Matched as literal text and given no tag. VendaSimpleDto::tipoVendaDisplay repeats the
        // literal, so the two must change together.
        if (atendimento->identificador == QStringLiteral("Finalização de atendimentos")) return {};
        const QString tipo = atendimento->idComanda ? QStringLiteral("comanda")
                             : atendimento->idMesa  ? QStringLiteral("mesa")
                                                    : QStringLiteral("avulso");
        return QStringLiteral("(") + tipo + QStringLiteral(" ") + atendimento->identificador + QStringLiteral(")");
    }
    return {};
}

bool VendaDto::isIFood() const { return delivery && delivery->iFood && !delivery->iFood->id.isEmpty(); }

bool VendaDto::criadoPeloProprioDispositivo() const { return idDispositivo == BaseDtoFields::currentDeviceId(); }

bool VendaDto::isEntregaEndereco() const {
    return isDelivery() && delivery && delivery->tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco && cliente &&
           cliente->cpfCliente && !cliente->cpfCliente->trimmed().isEmpty();
}

std::vector<std::variant<RecebimentoPagamentoDto, VendaItemDto>> VendaDto::itensMaisRecebimentos() const {
    std::vector<std::variant<RecebimentoPagamentoDto, VendaItemDto>> r;
    for (const auto &x : recebimentosPagamentos) r.emplace_back(x);
    // Cancelled items are included; a caller that does not want them has to filter.
    for (const auto &i : itens) r.emplace_back(i);
    return r;
}

std::vector<VendaItemDto> VendaDto::itensAgrupados() const { return AgruparItens::agruparItensVenda(itens, composicoes); }

QString agendamentoTexto(std::optional<bool> agendado, const std::optional<QDateTime> &inicio,
                         const std::optional<QDateTime> &fim, bool completo) {
    // Comparing the optional with true sends both false and unset here.
    if (agendado != true) return QStringLiteral("Sem agendamento.");
    // A scheduled order without its window prints what it has.
    const auto hm = [](const std::optional<QDateTime> &d) {
        return d ? d->toString(QStringLiteral("HH:mm")) : QString();
    };
    if (!completo) {
        // A window from 18:00 to 18:30 ends in ". 18:00 - 18:30"; a missing start leaves the
        // weekday blank too.
        return QStringLiteral("Agendado: ") + (inicio ? shortWeekdayDescription(*inicio) : QString()) +
               QStringLiteral(". ") + hm(inicio) + QStringLiteral(" - ") + hm(fim);
    }
    return QStringLiteral("Agendado para: ") + (inicio ? longWeekdayDescription(*inicio) : QString()) +
           QStringLiteral(", dia ") + (inicio ? QString::number(inicio->date().day()) : QString()) +
           QStringLiteral(" das ") + hm(inicio) + QStringLiteral(" às ") + hm(fim);
}

QString VendaDeliveryIFood::agendamentoDisplay() const {
    return agendamentoTexto(agendado, dataHoraInicioAgendamento, dataHoraFinalAgendamento, false);
}
