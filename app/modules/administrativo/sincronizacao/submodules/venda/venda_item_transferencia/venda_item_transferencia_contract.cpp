/*
 * Converts the record of a moved line to and from JSON, whether it comes nested in its line or
 * alone. Reading is strict about the origin sale, the line, the opening time, the quantity and the
 * operation, while writing gives null for what is absent.
 */
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item_transferencia/venda_item_transferencia_contract.h"

using namespace contrato_venda;

namespace {
// Kept as the sender wrote it: with a zone it stays a UTC time.
QDateTime aberturaComoEscrita(const Leitor &l) {
    // Trimmed first, since the zone is looked for at the end of the text.
    const QString t = l.textoObrigatorio("dataHoraAberturaVendaOriginal").trimmed();
    // The date's own dashes sit at indexes 4 and 7, so only a sign after index 10 is an offset. In
    // yyyy-MM-ddTHH:mm:ss-03:00 the text has 25 characters and the last dash is at 19: it has a
    // zone.
    const bool comZona = t.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive) ||
                         (t.size() > 19 && (t.lastIndexOf(QLatin1Char('+')) > 10 || t.lastIndexOf(QLatin1Char('-')) > 10));
    std::optional<QDateTime> d;
    if (comZona) {
        const QDateTime z = QDateTime::fromString(t, Qt::ISODateWithMs);
        // For example, 10:00 at -03:00 becomes 13:00 UTC.
        if (z.isValid()) d = z.toUTC();
    } else {
        d = dateTimeFromIso(t);
    }
    // Covers both branches; the dereference below relies on falhar not returning.
    if (!d || !d->isValid()) contrato::falhar("dataHoraAberturaVendaOriginal", "data e hora inválida");
    return *d;
}
}  // namespace

VendaItemTransferenciaContract::Json VendaItemTransferenciaContract::toJson() const {
    const VendaItemTransferenciaDto *r = registro();
    Json j = base(r ? camposDe(r->base) : nullptr, idDispositivo);
    j["idVendaOriginal"] = contrato::texto(r ? r->idVendaOriginal : std::nullopt);
    j["idVendaItem"] = contrato::texto(r ? r->idVendaItem : std::nullopt);
    j["dataHoraAberturaVendaOriginal"] = contrato::dataHora(r ? r->dataHoraAberturaVendaOriginal : std::nullopt);
    j["qtd"] = r ? contrato::decimal(r->qtd) : Json(nullptr);
    j["operacao"] = r ? Json(codigoOperacaoTransferencia(r->operacao)) : Json(nullptr);
    return j;
}

void VendaItemTransferenciaContract::fromJson(const Json &json) {
    Leitor l(json);
    VendaItemTransferenciaDto r;
    r.base = l.base();
    r.idVendaOriginal = l.textoObrigatorio("idVendaOriginal");
    r.idVendaItem = l.textoObrigatorio("idVendaItem");
    r.dataHoraAberturaVendaOriginal = aberturaComoEscrita(l);
    r.qtd = l.decimalObrigatorio("qtd");
    // A code that matches no operation is refused, so the DTO never gets a made-up one.
    const auto operacao = operacaoTransferenciaGetByValue(inteiro32(l, "operacao"));
    if (!operacao) contrato::falhar("operacao", "código desconhecido");
    r.operacao = *operacao;
    dto = r;
    idDispositivo = l.idDispositivo();
}
