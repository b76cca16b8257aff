/*
 * Turns the parts attached to a sale (transfer, table or tab service, fees, payment orders, card
 * transactions and instalment receipts) from DTOs into live stores and back. Factories fill a new
 * store and toDto reads its current values, so a load followed by a save goes through both. The
 * receipt store also does arithmetic: fine, interest and amount due are worked out from the
 * receivable, the terms and the moment of receipt at each read. Their results are written to the
 * DTO but not read back from it.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include "app/shared/utils/calculo_utils.h"

std::shared_ptr<VendaItemTransferenciaStore> VendaItemTransferenciaStore::fromDto(const VendaItemTransferenciaDto &d) {
    auto s = std::make_shared<VendaItemTransferenciaStore>();
    s->base = baseStoreDe(d.base);
    s->idVendaOriginal = d.idVendaOriginal;
    s->idVendaItem = d.idVendaItem;
    s->dataHoraAberturaVendaOriginal = d.dataHoraAberturaVendaOriginal;
    s->qtd = d.qtd;
    s->operacao = d.operacao;
    return s;
}

VendaItemTransferenciaDto VendaItemTransferenciaStore::toDto() const {
    // Values are matched to the DTO by position. Both ids are optional strings, so swapping them
    // would still compile.
    return {base.value().toBaseDtoFields(), idVendaOriginal, idVendaItem.value(), dataHoraAberturaVendaOriginal, qtd,
            operacao};
}

// toDto always supplies base fields, so the copy goes through the branch of baseStoreDe that reads
// them and not the one that makes a new id.
std::shared_ptr<VendaItemTransferenciaStore> VendaItemTransferenciaStore::clone() const { return fromDto(toDto()); }

std::shared_ptr<VendaAtendimentoStore> VendaAtendimentoStoreFactory::fromDto(const VendaAtendimentoDto &d) {
    auto s = std::make_shared<VendaAtendimentoStore>();
    s->base = baseStoreDe(d.base);
    s->idVenda = d.idVenda;
    s->identificador = d.identificador;
    s->versao = d.versao;
    s->idMesa = d.idMesa;
    s->idComanda = d.idComanda;
    s->emFechamento = d.emFechamento;
    return s;
}

VendaAtendimentoDto VendaAtendimentoStore::toDto() const {
    // idMesa and idComanda must stay in the DTO's order, which is not the order used in
    // appendTexto; avulso() depends on both after the next load.
    return {base.value().toBaseDtoFields(), idVenda.value(), idMesa.value(), idComanda.value(), identificador.value(),
            emFechamento.value(), versao.value()};
}

// Only the values are taken. The property objects of this store stay in place, so observers
// attached to them stay attached, and the two stores share nothing to observe afterwards.
void VendaAtendimentoStore::copyWith(const VendaAtendimentoStore &o) {
    base = o.base.value();
    idVenda = o.idVenda.value();
    idMesa = o.idMesa.value();
    idComanda = o.idComanda.value();
    versao = o.versao.value();
    identificador = o.identificador.value();
    setEmFechamento(o.emFechamento.value());
}

void VendaAtendimentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("base", base)
        .add("idVenda", idVenda)
        .add("identificador", identificador)
        .add("versao", versao)
        .add("idMesa", idMesa)
        .add("idComanda", idComanda)
        .add("emFechamento", emFechamento);
    t.fim();
}

// The DTO's computed total is not read: only type and value are kept, and calcularValor works the
// amount out again from the base it is given.
std::shared_ptr<VendaTaxaServicoStore> VendaTaxaServicoStoreFactory::fromDto(const VendaTaxaServicoDto &d) {
    auto s = std::make_shared<VendaTaxaServicoStore>();
    s->base = baseStoreDe(d.base);
    s->selecionada = d.selecionada;
    s->idVenda = d.idVenda;
    s->idTaxaServico = d.idTaxaServico;
    s->nome = d.nome;
    s->tipo = d.tipo;
    s->valor = d.valor;
    s->obrigatoria = d.obrigatoria;
    return s;
}

// A fixed fee ignores baseCalculo, so a valor of 5 charges 5 even on a base of 0. A percentage
// takes its share of the base: valor 10 on 250 gives 250 * 10 / 100 = 25.
double VendaTaxaServicoStore::calcularValor(double baseCalculo) const {
    switch (tipo) {
    case EnumTipoTaxaServico::valor:
        return valor;
    case EnumTipoTaxaServico::percentual:
        return baseCalculo * valor / 100;
    }
    // Reached only when tipo holds a number outside both cases. With no default label, a compiler
    // can warn when the enum gains a member.
    throw AppException(QStringLiteral("Tipo de cálculo de taxa não implementado"));
}

// The caller passes the base because the store does not know the sale's items. An unselected fee
// gets its amount too, so whoever sums these must look at selecionada. An unknown type throws from
// here as well.
VendaTaxaServicoDto VendaTaxaServicoStore::toDto(double baseCalculo) const {
    return {base.value().toBaseDtoFields(), idVenda, idTaxaServico, nome, tipo, valor,
            calcularValor(baseCalculo), obrigatoria, selecionada.value()};
}

// Copies field by field because the way through toDto would need a calculation base. A field added
// to the class must be added here too, or the clone silently keeps its default.
std::shared_ptr<VendaTaxaServicoStore> VendaTaxaServicoStore::clone() const {
    auto s = std::make_shared<VendaTaxaServicoStore>();
    s->base = base.value();
    s->selecionada = selecionada.value();
    s->idVenda = idVenda;
    s->idTaxaServico = idTaxaServico;
    s->nome = nome;
    s->tipo = tipo;
    s->valor = valor;
    s->obrigatoria = obrigatoria;
    return s;
}

std::shared_ptr<VendaTaxaServicoStore> VendaTaxaServicoStoreFactory::fromTaxaServicoDto(const std::optional<QString> &idVenda,
                                                                                        const TaxaServicoDto &taxa) {
    // idTaxaServico is the link back to the registered fee, so a fee without an id is refused
    // before anything is built.
    if (!taxa.fields.id) throw AppException(QStringLiteral("Taxa de serviço sem identificação."));
    auto s = std::make_shared<VendaTaxaServicoStore>();
    // The fee on the sale is a record of its own: it gets fresh base fields, and the registered
    // fee's id goes to idTaxaServico instead.
    s->base = BaseStoreFields();
    s->selecionada = true;
    s->idVenda = idVenda;
    s->idTaxaServico = taxa.fields.id;
    s->nome = taxa.nome;
    s->tipo = taxa.tipo;
    s->valor = taxa.valor;
    s->obrigatoria = taxa.obrigatoria;
    return s;
}

void VendaTaxaServicoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    // Only the selection is written, so two texts of this store do not show a difference in name,
    // type or value.
    t.add("selecionada", selecionada);
    t.fim();
}

std::shared_ptr<VendaOrdemPagamentoStore> VendaOrdemPagamentoStoreFactory::fromDto(const VendaOrdemPagamentoDto &d) {
    auto s = std::make_shared<VendaOrdemPagamentoStore>();
    s->base = baseStoreDe(d.base);
    s->idOrdemPagamento = d.idOrdemPagamento;
    s->idVenda = d.idVenda;
    s->nomePOS = d.nomePOS;
    // The four flags are not assigned here: the constructor bound them to status, so this one
    // assignment settles them and podeAlterarVenda().
    s->status = d.status;
    return s;
}

VendaOrdemPagamentoDto VendaOrdemPagamentoStore::toDto() const {
    return {base.toBaseDtoFields(), idOrdemPagamento, idVenda, nomePOS, status.value()};
}

void VendaOrdemPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("status", status);
    t.add("cancelada", cancelada);
    t.add("pendente", pendente);
    t.add("finalizada", finalizada);
    t.add("importada", importada);
    t.fim();
}

std::shared_ptr<VendaFormaPagamentoTransacaoStore>
VendaFormaPagamentoTransacaoStoreFactory::fromDto(const VendaFormaPagamentoTransacaoDto &d) {
    auto s = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    s->base = baseStoreDe(d.base);
    s->idVendaFormaPagamento = d.idVendaFormaPagamento;
    s->idTransacao = d.idTransacao;
    s->codigoAutorizacao = d.codigoAutorizacao;
    s->codigoTransacao = d.codigoTransacao;
    s->nsuTransacao = d.nsuTransacao;
    s->parcelas = d.parcelas;
    s->modeloPos = d.modeloPos;
    s->serialDispositivo = d.serialDispositivo;
    s->dataHoraTransacao = d.dataHoraTransacao;
    s->tipoParcelamento = d.tipoParcelamento;
    s->idConfigPagamentoIntegradoPos = d.idConfigPagamentoIntegradoPos;
    s->serialPagamentoIntegradoAplicativo = d.serialPagamentoIntegradoAplicativo;
    return s;
}

// Many neighbouring values are optional strings, so a change of order against the DTO compiles and
// only shows up as mixed-up transaction codes.
VendaFormaPagamentoTransacaoDto VendaFormaPagamentoTransacaoStore::toDto() const {
    return {base.value().toBaseDtoFields(), idVendaFormaPagamento.value(), idTransacao, codigoAutorizacao,
            codigoTransacao, nsuTransacao, parcelas, modeloPos, serialDispositivo, dataHoraTransacao,
            tipoParcelamento, idConfigPagamentoIntegradoPos, serialPagamentoIntegradoAplicativo};
}

std::shared_ptr<VendaFormaPagamentoTransacaoStore> VendaFormaPagamentoTransacaoStore::clone() const {
    return VendaFormaPagamentoTransacaoStoreFactory::fromDto(toDto());
}

// The receivable is always set here, if only to a default one. The field is a public optional that
// can be emptied later, which is why the methods below still test it.
RecebimentoPagamentoStore::RecebimentoPagamentoStore(ContaPagarReceberDto conta) : contaPagarReceber(std::move(conta)) {}

// Drops the time of day: due on 10 March at 15:30 becomes 10 March 00:00. Without a due date,
// today stands in for it.
QDateTime RecebimentoPagamentoStore::diaVencimento() const {
    const auto v = contaPagarReceber ? contaPagarReceber->vencimento : std::nullopt;
    const QDateTime vencimento = v ? *v : QDateTime::currentDateTime();
    return QDateTime(vencimento.date(), QTime(0, 0));
}

// A settled receipt is frozen at its settlement time; an open one reads the clock at each call, so
// its fine and interest can grow between reads.
QDateTime RecebimentoPagamentoStore::momento() const {
    return dataLiquidacao ? *dataLiquidacao : QDateTime::currentDateTime();
}

double RecebimentoPagamentoStore::multaReais() const {
    // The calculation starts from the receivable's amount, not from this store's own valor, so
    // changing valor alone alters neither fine, interest nor amount due.
    const double v = contaPagarReceber ? contaPagarReceber->valor : 0.0;
    return CalculoUtils::calcularValorMulta(v, multaPercentual, diaVencimento(), momento(), carencia);
}

double RecebimentoPagamentoStore::jurosReais() const {
    const double v = contaPagarReceber ? contaPagarReceber->valor : 0.0;
    // Anything but simple interest (none included) compounds.
    return CalculoUtils::calcularValorJuros(tipoJuros == EnumTipoJuros::simples, v, jurosPercentual, diaVencimento(),
                                           momento(), carencia);
}

// Interest and fine are each taken on the original amount, not on each other. With 100 due, 2 of
// interest and 1 of fine the result is 103; if settled with 80 paid, valorReparcelado() gives 23
// and valorAtivo() gives 0.
double RecebimentoPagamentoStore::valorLiquido() const {
    const double v = contaPagarReceber ? contaPagarReceber->valor : 0.0;
    return v + jurosReais() + multaReais();
}

QDateTime RecebimentoPagamentoStore::dataEmissao() const {
    if (!contaPagarReceber || !contaPagarReceber->fields.dataHoraCriado)
        throw AppException(QStringLiteral("Conta sem data de emissão."));
    return *contaPagarReceber->fields.dataHoraCriado;
}

// The last day of grace still counts as on time: due on 10 March with 5 days gives 15 March, so
// the 15th is not overdue and the 16th is. Without a due date nothing is overdue. Settlement is
// not considered, so test isLiquidado() too when only open instalments matter.
bool RecebimentoPagamentoStore::isVencida(const QDate &hoje) const {
    if (!contaPagarReceber || !contaPagarReceber->vencimento) return false;
    return contaPagarReceber->vencimento->date().addDays(carencia) < hoje;
}

namespace {
// The marker keeps a missing text apart from an empty one.
QString hashTexto(const std::optional<QString> &v) { return v.value_or(QStringLiteral("\x01")); }
// A missing date hashes as -1, apart from the epoch itself, which is 0.
qint64 hashData(const std::optional<QDateTime> &v) { return v ? v->toMSecsSinceEpoch() : -1; }
}  // namespace

// Each step feeds the previous result in as the seed, so all groups count. The computed amounts
// stay out, and so an open receipt keeps its hash while the clock moves on.
size_t RecebimentoPagamentoStore::hash() const {
    const BaseStoreFields b = base.value();
    size_t h = qHashMulti(0, hashTexto(b.id), hashData(b.dataHoraCriado), hashData(b.dataHoraDeletado),
                          hashTexto(idVenda.value()), hashTexto(cliente ? cliente->fields.id : std::nullopt));
    if (contaPagarReceber)
        h = qHashMulti(h, hashTexto(contaPagarReceber->fields.id), contaPagarReceber->valor,
                       hashData(contaPagarReceber->vencimento), hashTexto(contaPagarReceber->documento));
    // A selection that is unset hashes like false, and no interest type hashes as -1.
    return qHashMulti(h, valor, carencia, tipoJuros ? enumValor(*tipoJuros) : -1, jurosPercentual, multaPercentual,
                      hashData(dataLiquidacao), selecionado.value().value_or(false) ? 1 : 0);
}

std::shared_ptr<RecebimentoPagamentoStore> RecebimentoPagamentoStoreFactory::fromDto(const RecebimentoPagamentoDto &d) {
    auto s = std::make_shared<RecebimentoPagamentoStore>(d.contaPagarReceber.value_or(ContaPagarReceberDto{}));
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->idVenda = d.idVenda;
    s->valor = d.valor;
    s->carencia = d.carencia;
    s->tipoJuros = d.tipoJuros;
    s->jurosPercentual = d.jurosPercentual;
    s->multaPercentual = d.multaPercentual;
    s->dataLiquidacao = d.dataLiquidacao;
    // The amount paid cannot be derived from the terms, so unlike fine and interest it is taken
    // from the DTO.
    s->valorLiquidadoReceb = d.valorLiquidado;
    return s;
}

std::shared_ptr<RecebimentoPagamentoStore> RecebimentoPagamentoStoreFactory::novo(const ContaPagarReceberDto &conta,
                                                                                const TermosCrediarioDto &termos) {
    auto s = std::make_shared<RecebimentoPagamentoStore>(conta);
    s->base = BaseStoreFields();
    s->valor = conta.valor;
    s->carencia = termos.carencia;
    s->tipoJuros = termos.tipoJuros;
    s->jurosPercentual = termos.jurosPercentual;
    s->multaPercentual = termos.multaPercentual;
    // Makes the receipt settled from the start: fine and interest stop at this moment.
    // valorLiquidadoReceb is still 0, so valorReparcelado() equals the whole amount due until
    // setValorLiquidado() is called.
    s->dataLiquidacao = QDateTime::currentDateTime();
    return s;
}

std::shared_ptr<RecebimentoPagamentoStore> RecebimentoPagamentoStoreFactory::contaPagarReceber(
    const ContaPagarReceberDto &conta, const TermosCrediarioDto &termos,
    const std::optional<RecebimentoPagamentoDto> &recebimento, std::optional<ClienteDto> cliente) {
    auto s = std::make_shared<RecebimentoPagamentoStore>(conta);
    s->base = BaseStoreFields::fromBaseDtoFields(conta.fields);
    s->cliente = std::move(cliente);
    s->valor = conta.valor;
    // An existing receipt wins even where its terms are 0; the settings apply only when there is
    // no receipt.
    s->carencia = recebimento ? recebimento->carencia : termos.carencia;
    s->jurosPercentual = recebimento ? recebimento->jurosPercentual : termos.jurosPercentual;
    s->multaPercentual = recebimento ? recebimento->multaPercentual : termos.multaPercentual;
    // The interest type is the one term that also falls back to the settings when the receipt
    // exists but does not state it.
    s->tipoJuros = recebimento && recebimento->tipoJuros ? recebimento->tipoJuros : termos.tipoJuros;
    s->dataLiquidacao = recebimento ? recebimento->dataLiquidacao : std::nullopt;
    s->valorLiquidadoReceb = recebimento ? recebimento->valorLiquidado : 0.0;
    return s;
}

// Stores the amounts as they stand at this call. The customer and the selection are not written.
RecebimentoPagamentoDto RecebimentoPagamentoStore::toDto() const {
    RecebimentoPagamentoDto d;
    d.fields = base.value().toBaseDtoFields();
    d.idVenda = idVenda.value();
    d.contaPagarReceber = contaPagarReceber;
    d.valor = valor;
    d.carencia = carencia;
    d.tipoJuros = tipoJuros;
    d.jurosPercentual = jurosPercentual;
    d.jurosReais = jurosReais();
    d.multaPercentual = multaPercentual;
    d.multaReais = multaReais();
    d.valorLiquido = valorLiquido();
    d.dataLiquidacao = dataLiquidacao;
    d.valorLiquidado = valorLiquidadoReceb;
    return d;
}

void RecebimentoPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("selecionado", selecionado).add("valorAtivo", valorAtivo()).add("jurosReais", jurosReais())
        .add("multaReais", multaReais()).add("valorLiquido", valorLiquido())
        .add("isLiquidado", isLiquidado()).add("valorReparcelado", valorReparcelado());
    t.fim();
}
