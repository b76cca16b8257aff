/*
 * Stores sales in SQLite and reads them back whole, turning a VendaDto into a row of venda and
 * back and handing its child records to the repositories listed in filhos_. save and update meet
 * in gravar, which writes the sale's row, then its children, then its receivables within one
 * transaction, after validate has passed the sale. Sale numbers come from the highest number
 * stored for the device, raised above reservations that live only in this process's memory. Reads
 * by getById and getItensDeletados go through getFull, which reads sales with items in one
 * statement, the other child kinds in further ones, and assembles everything in memory.
 */
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"

#include "app/modules/pdv/submodules/venda/repositories/venda_cursor.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/uf.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <cmath>
#include <functional>

using namespace VendaColunas;

namespace {

// Lower case because it is set in the middle of messages, as in "A negociação não pode ser
// alterada."
const QString kNegociacao = QStringLiteral("negociação");

// Receipts of instalments paid with the sale, written and read by their
// owner's repository; the full-load part is the receipt's and its receivable's columns.
class RecebimentosFilho : public IVendaFilhoRepository {
public:
    QString getTableName() const override { return repo_.getTableName(); }
    void saveChildren(VendaDto &v, const QString &id, Transaction &t) override { repo_.saveChildren(v, id, t); }
    void updateChildren(VendaDto &v, const QString &id, Transaction &t) override { repo_.updateChildren(v, id, t); }
    void deleteChildren(VendaDto &v, Transaction &t) override { repo_.deleteChildren(v, t); }
    void markChildrenDeleted(VendaDto &v, const std::optional<QDateTime> &w) override { repo_.markChildrenDeleted(v, w); }
    void saveChildrenInBatch(VendaDto &v, const QString &id, Batch &b) override { repo_.saveChildrenInBatch(v, id, b); }
    void deleteAll() override { repo_.deleteAll(); }
    void validar(const VendaDto &v, bool carga) const override {
        // A sale without receipts passes. The first receipt refused stops the write, because
        // validate of the sale calls this before its row is stored.
        for (const auto &r : v.recebimentosPagamentos) repo_.validate(r, carga);
    }
    RecebimentoPagamentoDto ler(const QVariantMap &row) const { return repo_.fromMap(row); }

private:
    // Mutable so that the const methods validar and ler can use the repository whatever the
    // constness of its own methods.
    mutable RecebimentoPagamentoRepositoryLocal repo_;
};

// What comTempos adds to an empty list. getFull uses it for the add-ons, where these columns get a
// prefix and the add-on's other columns keep their bare names.
const QStringList kTempos = comTempos({});

// Add-ons by group, then option, case and accents ignored, empty first.
QString chave(const std::optional<QString> &t) { return ext::removerAcentos(t.value_or(QString())).toLower(); }



}  // namespace

namespace {

// Guards the function held by diasQuery, which one thread may replace while another validates a
// sale.
std::mutex diasQueryMutex;
// The function sits in a local static, so it exists from the first call on, even when that call
// comes from the start-up of another source file.
std::function<int()> &diasQuery() {
    static std::function<int()> query;
    return query;
}

// Copies the function under the lock and calls it after the lock is released, so a slow query
// holds nobody up and one that sets a new query cannot deadlock. Without a query the answer is -1,
// which stays below the limit of 30 that validate tests.
int diasEmContingenciaDoPrograma() {
    std::function<int()> query;
    {
        std::lock_guard lock(diasQueryMutex);
        query = diasQuery();
    }
    return query ? query() : -1;
}

}  // namespace

// Sets the query for the whole program. Repositories already built with the default see the change
// too, since they ask again at each validation; an empty function brings back the answer -1.
void VendaRepositoryContexto::setDiasEmContingenciaQuery(std::function<int()> query) {
    std::lock_guard lock(diasQueryMutex);
    diasQuery() = std::move(query);
}

// make_shared needs a constructor it can reach, so the constructor asks for a Chave tag and criar
// passes it. Both arguments are moved on, not copied.
std::shared_ptr<VendaRepositoryLocal> VendaRepositoryLocal::criar(VendaRepositoryContexto contexto, VendaFilhosExternos externos) {
    return std::make_shared<VendaRepositoryLocal>(Chave{}, std::move(contexto), std::move(externos));
}

// formas_ takes its copy of externos.transacao while externos is still whole; once externos is
// moved into externos_ that pointer is empty. Members are initialised in the order the class
// declares them, so formas_ has to be declared before externos_.
VendaRepositoryLocal::VendaRepositoryLocal(Chave, VendaRepositoryContexto contexto, VendaFilhosExternos externos)
    : formas_(std::make_shared<VendaFormaPagamentoRepositoryLocal>(externos.transacao)),
      composicoes_(std::make_shared<VendaItemComposicaoRepositoryLocal>()),
      itens_(std::make_shared<VendaItemRepositoryLocal>()), externos_(std::move(externos)), contexto_(std::move(contexto)) {
    // The default reads the device code on the executor it is given, so within a transaction it
    // sees that transaction's rows. A base without a row counts as device 1.
    if (!contexto_.codigoDispositivo)
        contexto_.codigoDispositivo = [](SqlExecutor &exec) {
            const auto rows = exec.query(QStringLiteral("SELECT codigo_dispositivo FROM base_centralizada LIMIT 1"));
            return rows.isEmpty() ? 1 : int(rows.first().value(QStringLiteral("codigo_dispositivo")).toLongLong());
        };
    // The defaults are functions, not values read here: the days in contingency and the state of
    // the sync are asked for at the moment of each write, and may change during the repository's
    // life.
    if (!contexto_.diasEmContingencia) contexto_.diasEmContingencia = diasEmContingenciaDoPrograma;
    if (!contexto_.sincronizacaoAtiva) contexto_.sincronizacaoAtiva = [] { return BaseDtoFields::cloudSyncActive(); };
    // Every walk over the children uses this order. Compositions stand before items because an
    // item's row names its composition in id_venda_item_composicao, so on insert the composition
    // is already there to be pointed at.
    filhos_ = {formas_,
               composicoes_,
               itens_,
               externos_.atendimento,
               std::make_shared<RecebimentosFilho>(),
               externos_.taxaServico,
               externos_.ordemPagamento,
               externos_.transacao};
}

// ---- row mapping ------------------------------------------------------------------

QVariantMap VendaRepositoryLocal::toMap(const VendaDto &v) const {
    // The map names the sale's columns whether or not the sale has a value for them. An absent
    // value becomes NULL, so an update also clears what was stored before, for instance the
    // customer columns after the customer was taken off the sale.
    QVariantMap m = base(QStringLiteral("id_venda"), v.base);
    auto put = [&](const char *c, const QVariant &value) { m.insert(QString::fromUtf8(c), value); };
    // Unknown and false are both stored as 0; a flag that was never set reads back as a set one.
    auto flag = [](std::optional<bool> b) { return QVariant(b.value_or(false) ? 1 : 0); };
    put("codigo_venda", v.codigoVenda ? QVariant(*v.codigoVenda) : QVariant());
    put("codigo_dispositivo", v.codigoDispositivo ? QVariant(*v.codigoDispositivo) : QVariant());
    put("id_dispositivo", texto(v.idDispositivo));
    put("versao", v.versao);
    put("data_hora_finalizada", data(v.dataHoraFinalizada));
    put("cancelada_pelo_usuario", flag(v.vendaCancelada));
    put("valor_total_bruto_itens", v.valorTotalBrutoItens);
    put("valor_total_complementos_itens", real(v.valorTotalComplementosItens));
    put("valor_total_taxas_servico", real(v.valorTotalTaxasServico));
    put("valor_total_desconto_reais_itens", real(v.valorTotalDescontoReaisItens));
    put("valor_total_liquido_itens", v.valorTotalLiquidoItens);
    put("desconto_percentual", v.descontoPercentual);
    put("desconto_reais", v.descontoReais);
    put("informado_desconto_percentual_ou_reais", flag(v.informadoDescontoPercentualOuReais));
    put("valor_total_liquido", v.valorTotalLiquido);
    put("valor_total_liquido_recebimentos", v.valorTotalLiquidoRecebimentos);
    put("valor_total", v.valorTotal);
    put("valor_pago", v.valorPago);
    put("valor_troco", v.valorTroco);
    put("id_operador", texto(v.idOperador));

    // Each pointer is null when the one before it is, so a sale without a customer gives NULL in
    // the address and city columns as well, with no further test below.
    const VendaClienteDto *c = v.cliente ? &*v.cliente : nullptr;
    const EnderecoDto *e = c && c->endereco ? &*c->endereco : nullptr;
    const CidadeDto *cidade = e && e->cidade ? e->cidade.get() : nullptr;
    put("id_cliente", c ? texto(c->idCliente) : QVariant());
    put("cpf_cliente", c ? texto(c->cpfCliente) : QVariant());
    put("cnpj_cliente", c ? texto(c->cnpjCliente) : QVariant());
    put("inscricao_estadual_cliente", c ? texto(c->inscricaoEstadualCliente) : QVariant());
    put("nome_cliente", c ? QVariant(c->nomeCliente) : QVariant());
    put("fone_cliente", c ? texto(c->foneCliente) : QVariant());
    put("email_cliente", c ? texto(c->emailCliente) : QVariant());
    put("id_cliente_endereco_selecionado", c ? texto(c->idClienteEndereco) : QVariant());
    put("logradouro_cliente", e ? texto(e->logradouro) : QVariant());
    put("numero_cliente", e ? texto(e->numero) : QVariant());
    put("cep_cliente", e ? texto(e->cep) : QVariant());
    put("complemento_cliente", e ? texto(e->complemento) : QVariant());
    put("bairro_cliente", e ? texto(e->bairro) : QVariant());
    put("ponto_referencia_cliente", e ? texto(e->pontoReferencia) : QVariant());
    put("id_cidade_cliente", cidade ? texto(cidade->fields.id) : QVariant());
    put("codigo_cidade_cliente", cidade && cidade->codigoCidade ? QVariant(*cidade->codigoCidade) : QVariant());
    put("descricao_cidade_cliente", cidade ? texto(cidade->descricao) : QVariant());
    std::optional<UF> uf;
    // The state's code is derived from its abbreviation, not kept in the sale. Without an
    // abbreviation, or with one that gives no UF, the code is NULL while the abbreviation column
    // still takes the city's own text.
    if (cidade && cidade->siglaEstado && !cidade->siglaEstado->isEmpty()) uf = UF::getBySigla(*cidade->siglaEstado);
    put("codigo_estado_cidade_cliente", uf ? QVariant(uf->codigo()) : QVariant());
    put("sigla_estado_cidade_cliente", cidade ? texto(cidade->siglaEstado) : QVariant());

    put("cpf_nota_fiscal", texto(v.cpfCnpjNotaFiscal));
    put("observacao", texto(v.observacao));
    put("id_nota_fiscal", texto(v.idNotaFiscal));
    put("tipo_venda", v.tipoVenda ? QVariant(enumValor(*v.tipoVenda)) : QVariant());

    const VendaDelivery *d = v.delivery ? &*v.delivery : nullptr;
    const VendaDeliveryPagamento *dp = d && d->pagamento ? &*d->pagamento : nullptr;
    const VendaDeliveryIFood *ifood = d && d->iFood ? &*d->iFood : nullptr;
    // The three yes/no columns are written only for a record with an id; with an empty id they are
    // NULL, not 0, so "does not apply" can be told from "no". The id and the code themselves are
    // written as they are.
    const bool isIFood = ifood && !ifood->id.isEmpty();
    put("delivery_taxa_nome", d && d->taxaEntrega ? QVariant(d->taxaEntrega->nome) : QVariant());
    put("delivery_taxa_valor", d && d->taxaEntrega ? QVariant(d->taxaEntrega->valor) : QVariant());
    put("delivery_status", d && d->status ? QVariant(enumValor(*d->status)) : QVariant());
    put("delivery_status_data_hora", d ? data(d->statusDataHora) : QVariant());
    put("delivery_tipo_entrega", d && d->tipoEntrega ? QVariant(enumValor(*d->tipoEntrega)) : QVariant());
    put("delivery_momento_cobranca", dp && dp->momentoCobranca ? QVariant(enumValor(*dp->momentoCobranca)) : QVariant());
    put("delivery_forma_pagamento_entrega",
        dp && dp->formaPagamentoEntrega ? QVariant(enumValor(*dp->formaPagamentoEntrega)) : QVariant());
    put("delivery_troco", dp ? QVariant(dp->troco) : QVariant());
    put("delivery_bandeira_cartao", dp ? texto(dp->bandeiraCartao) : QVariant());
    put("delivery_ifood_cancelado_pelo_ifood", isIFood ? flag(ifood->canceladoPeloIFood) : QVariant());
    put("delivery_ifood_id", ifood ? QVariant(ifood->id) : QVariant());
    put("delivery_ifood_codigo", ifood ? QVariant(ifood->codigo) : QVariant());
    put("delivery_ifood_motivo_cancelamento", ifood ? texto(ifood->motivoCancelamento) : QVariant());
    put("delivery_ifood_consumidor_solicitou_cancelamento", isIFood ? flag(ifood->consumidorSolicitouCancelamento) : QVariant());
    put("delivery_ifood_agendado", isIFood ? flag(ifood->agendado) : QVariant());
    put("delivery_ifood_agendado_data_hora_inicio", ifood ? data(ifood->dataHoraInicioAgendamento) : QVariant());
    put("delivery_ifood_agendado_data_hora_final", ifood ? data(ifood->dataHoraFinalAgendamento) : QVariant());
    put("delivery_catalogo_online_id", d ? texto(d->idCatalogoOnline) : QVariant());
    put("delivery_catalogo_online_codigo", d ? texto(d->codigoCatalogoOnline) : QVariant());
    // May be absent. An insert then stores NULL, while atualizarVenda takes the column out of the
    // map again so that the stored number survives.
    const auto numero = v.numeroAtendimentoGuardado();
    put("numero_atendimento", numero ? QVariant(*numero) : QVariant());
    put("finalizacao_atendimentos", v.finalizacaoAtendimentos ? 1 : 0);
    // Written as a constant; no field of the sale feeds it, and fromMap does not read it.
    put("valor_total_acrescimos", 0);
    return m;
}

VendaDto VendaRepositoryLocal::fromMap(const QVariantMap &row) const {
    const VendaLinha l(row);
    auto s = [](const char *c) { return QString::fromUtf8(c); };
    // A row without a version counts as version 1, so the first incrementarVersao after reading it
    // gives 2.
    VendaDto v(l.base(s("id_venda")), {}, l.inteiro(s("versao")).value_or(1));
    v.codigoVenda = l.inteiro(s("codigo_venda"));
    v.codigoDispositivo = l.inteiro(s("codigo_dispositivo"));
    v.idDispositivo = l.texto(s("id_dispositivo"));
    v.dataHoraFinalizada = l.data(s("data_hora_finalizada"));
    v.vendaCancelada = l.flag(s("cancelada_pelo_usuario"));
    v.valorTotalBrutoItens = l.realObrigatorio(s("valor_total_bruto_itens"));
    v.valorTotalComplementosItens = l.real(s("valor_total_complementos_itens"));
    v.valorTotalTaxasServico = l.real(s("valor_total_taxas_servico"));
    v.valorTotalDescontoReaisItens = l.real(s("valor_total_desconto_reais_itens"));
    v.valorTotalLiquidoItens = l.realObrigatorio(s("valor_total_liquido_itens"));
    v.descontoPercentual = l.realObrigatorio(s("desconto_percentual"));
    v.descontoReais = l.realObrigatorio(s("desconto_reais"));
    v.informadoDescontoPercentualOuReais = l.flag(s("informado_desconto_percentual_ou_reais"));
    v.valorTotalLiquido = l.realObrigatorio(s("valor_total_liquido"));
    v.valorTotalLiquidoRecebimentos = l.realObrigatorio(s("valor_total_liquido_recebimentos"));
    v.valorTotal = l.realObrigatorio(s("valor_total"));
    v.valorPago = l.realObrigatorio(s("valor_pago"));
    v.valorTroco = l.realObrigatorio(s("valor_troco"));
    v.cpfCnpjNotaFiscal = l.texto(s("cpf_nota_fiscal"));
    v.observacao = l.texto(s("observacao"));
    v.idNotaFiscal = l.texto(s("id_nota_fiscal"));
    v.tipoVenda = enumGetByValue<EnumTipoVenda>(l.inteiro(s("tipo_venda")));
    v.idOperador = l.texto(s("id_operador"));
    // The number of another device's sale is kept, not shown (numbers are
    // given per device). A row without a device, or a terminal without an
    // identity, is this terminal's own.
    const auto eu = BaseDtoFields::currentDeviceId();
    // Example: on device A, a row of device B with number 12 leaves numeroAtendimento empty and
    // puts 12 in numeroAtendimentoDeOutroDispositivo. The same row read on B has 12 in
    // numeroAtendimento.
    if (eu && v.idDispositivo && *v.idDispositivo != *eu)
        v.numeroAtendimentoDeOutroDispositivo = l.inteiro(s("numero_atendimento"));
    else
        v.numeroAtendimento = l.inteiro(s("numero_atendimento"));
    v.finalizacaoAtendimentos = l.flag(s("finalizacao_atendimentos"));
    // This flag and the four after it are not stored: toMap writes none of them. They are computed
    // by the CASE expressions in getFull, so a row from a plain SELECT on venda does not bring
    // them.
    v.podeSerImpressa = l.flag(s("pode_ser_impressa"));
    v.podeSerCompartilhada = l.flag(s("pode_ser_compartilhada"));
    v.pertenceAoCaixaAberto = l.flag(s("pertence_ao_caixa_aberto"));
    v.notaFiscalComSituacaoParaExcluirVenda = l.flag(s("nota_fiscal_com_situacao_para_excluir_venda"));
    v.existeCrediarioLiquidado = l.flag(s("existe_crediario_liquidado"));

    // The name decides whether the sale has a customer. A row with an id_cliente but no
    // nome_cliente is read as a sale without one.
    if (const auto nome = l.texto(s("nome_cliente"))) {
        VendaClienteDto c;
        c.idCliente = l.texto(s("id_cliente"));
        c.cpfCliente = l.texto(s("cpf_cliente"));
        c.cnpjCliente = l.texto(s("cnpj_cliente"));
        c.nomeCliente = *nome;
        c.foneCliente = l.texto(s("fone_cliente"));
        c.emailCliente = l.texto(s("email_cliente"));
        c.inscricaoEstadualCliente = l.texto(s("inscricao_estadual_cliente"));
        c.idClienteEndereco = l.texto(s("id_cliente_endereco_selecionado"));
        // The address is rebuilt only around a city id. With street and number but no
        // id_cidade_cliente, the customer is read without an address.
        if (const auto idCidade = l.texto(s("id_cidade_cliente"))) {
            EnderecoDto e;
            e.logradouro = l.texto(s("logradouro_cliente"));
            e.numero = l.texto(s("numero_cliente"));
            e.cep = l.texto(s("cep_cliente"));
            e.complemento = l.texto(s("complemento_cliente"));
            e.bairro = l.texto(s("bairro_cliente"));
            e.pontoReferencia = l.texto(s("ponto_referencia_cliente"));
            auto cidade = std::make_shared<CidadeDto>();
            cidade->fields.id = idCidade;
            cidade->codigoCidade = l.inteiro(s("codigo_cidade_cliente"));
            cidade->descricao = l.texto(s("descricao_cidade_cliente"));
            cidade->siglaEstado = l.texto(s("sigla_estado_cidade_cliente"));
            e.cidade = cidade;
            c.endereco = e;
        }
        v.cliente = c;
    }

    // The stored number itself is tested, and only type 2 gets a delivery part; delivery columns
    // filled on a sale of another type are ignored. A delivery has a payment part even when its
    // payment columns are NULL, with troco read as 0.
    if (l.inteiro(s("tipo_venda")) == 2) {
        VendaDelivery d;
        d.tipoEntrega = enumGetByValue<EnumDeliveryTipoEntrega>(l.inteiro(s("delivery_tipo_entrega")));
        VendaDeliveryPagamento p;
        p.momentoCobranca = enumGetByValue<EnumDeliveryMomentoCobranca>(l.inteiro(s("delivery_momento_cobranca")));
        p.formaPagamentoEntrega =
            enumGetByValue<EnumDeliveryFormaPagamentoEntrega>(l.inteiro(s("delivery_forma_pagamento_entrega")));
        p.troco = l.real(s("delivery_troco")).value_or(0.0);
        p.bandeiraCartao = l.texto(s("delivery_bandeira_cartao"));
        d.pagamento = p;
        d.status = enumGetByValue<EnumDeliveryPedidoStatus>(l.inteiro(s("delivery_status")));
        d.statusDataHora = l.data(s("delivery_status_data_hora"));
        // The fee exists only when it has a name; its value is then read as a required one. A fee
        // value without a name is not carried over.
        if (const auto nome = l.texto(s("delivery_taxa_nome")))
            d.taxaEntrega = VendaDeliveryTaxaEntrega{*nome, l.realObrigatorio(s("delivery_taxa_valor"))};
        d.idCatalogoOnline = l.texto(s("delivery_catalogo_online_id"));
        d.codigoCatalogoOnline = l.texto(s("delivery_catalogo_online_codigo"));
        if (const auto id = l.texto(s("delivery_ifood_id"))) {
            VendaDeliveryIFood f;
            f.id = *id;
            f.codigo = l.texto(s("delivery_ifood_codigo")).value_or(QString());
            f.motivoCancelamento = l.texto(s("delivery_ifood_motivo_cancelamento"));
            f.consumidorSolicitouCancelamento = l.flag(s("delivery_ifood_consumidor_solicitou_cancelamento"));
            f.canceladoPeloIFood = l.flag(s("delivery_ifood_cancelado_pelo_ifood"));
            f.agendado = l.flag(s("delivery_ifood_agendado"));
            f.dataHoraInicioAgendamento = l.data(s("delivery_ifood_agendado_data_hora_inicio"));
            f.dataHoraFinalAgendamento = l.data(s("delivery_ifood_agendado_data_hora_final"));
            d.iFood = f;
        }
        v.delivery = d;
    }
    return v;
}

// Holds only what a deletion changes, so the UPDATE made from it leaves the sale's totals,
// customer and numbers as stored.
QVariantMap VendaRepositoryLocal::generateDeleteMap(const VendaDto &v) const {
    QVariantMap m = deleteMap(v.base);
    // A change-queued row names the device that deleted it.
    std::optional<QString> dispositivo = v.idDispositivo;
    // A sale that already bears a deletion time keeps the device it came with. One being deleted
    // now takes this terminal's identity, or keeps its own when the terminal has none.
    if (!v.base.dataHoraDeletado) {
        if (auto atual = BaseDtoFields::currentDeviceId()) dispositivo = atual;
    }
    m.insert(QStringLiteral("id_dispositivo"), texto(dispositivo));
    m.insert(QStringLiteral("cancelada_pelo_usuario"), v.vendaCancelada.value_or(false) ? 1 : 0);
    return m;
}

// ---- numbering, versions ---------------------------------------------------------

namespace {
// Numbers taken but not stored yet, per device code. Never held while waiting
// for the database, so it cannot deadlock with an open transaction.
std::mutex reservasMutex;
// Kept in order so that the highest reservation is the last element. Lives in memory only: a
// restart forgets the reservations, and another process does not see them.
std::map<int, std::multiset<int>> reservas;

// The caller must hold reservasMutex. With 8 and 9 reserved, a next number of 8 becomes 10, while
// a next number of 12 stays 12. An empty set counts as no reservation, since released numbers
// leave their set behind.
int acimaDasReservas(int dispositivo, int proximo) {
    const auto it = reservas.find(dispositivo);
    if (it == reservas.end() || it->second.empty()) return proximo;
    return std::max(proximo, *it->second.rbegin() + 1);
}
}  // namespace

// Gives the number back, whether or not a sale was stored with it; if one was, the table now keeps
// the number from being given again. With 8 and 9 reserved, releasing 8 still makes the next
// number 10, and 8 is free again only once 9 is released too.
ReservaCodigoVenda::~ReservaCodigoVenda() {
    std::lock_guard lock(reservasMutex);
    auto &lista = reservas[dispositivo_];
    if (auto it = lista.find(codigo_); it != lista.end()) lista.erase(it);
}

// Tells the number without taking it: two calls in a row can return the same one. Either a
// reservation or the insert in the same transaction is what makes it the caller's.
int VendaRepositoryLocal::getProximoCodigoVenda(SqlExecutor *executor) const {
    // The local pointer keeps the shared database alive while exec refers to it; with an executor
    // passed in, it stays empty and the caller's transaction is read.
    auto shared = executor ? nullptr : SQFLiteHelper::getDb();
    SqlExecutor &exec = executor ? *executor : *shared;
    const int codigo = contexto_.codigoDispositivo(exec);
    QList<QVariantMap> rows;
    try {
        // Takes the higher of two sources: with 40 as the last stored sale and 55 in
        // venda_numeracao the next number is 56. Sales marked as deleted count as well, so their
        // numbers are not given again, while a deleted numbering row is ignored. With neither
        // source the answer is 1.
        rows = exec.query(QStringLiteral("SELECT max(COALESCE((SELECT max(codigo_venda) FROM venda WHERE codigo_dispositivo = ?1), 0), "
                                         "COALESCE((SELECT max(ultimo_codigo_venda) FROM venda_numeracao WHERE codigo_dispositivo = "
                                         "?1 AND data_hora_deletado IS NULL), 0)) + 1 AS proximo_codigo"),
                          {codigo});
    } catch (const DatabaseException &) {
        // A file that has not got the numbering kept apart yet: its sales alone.
        rows = exec.query(
            QStringLiteral("SELECT COALESCE(max(codigo_venda), 0) + 1 AS proximo_codigo FROM venda WHERE codigo_dispositivo = ?"),
            {codigo});
    }
    const int proximo = rows.isEmpty() ? 1 : int(rows.first().value(QStringLiteral("proximo_codigo")).toLongLong());
    // Locked only after the queries are done, which keeps the rule that this mutex is not held
    // while the database is waited for.
    std::lock_guard lock(reservasMutex);
    return acimaDasReservas(codigo, proximo);
}

// Moves a device's numbering forward and never back. With 100 stored, a call with 80 leaves both
// the number and its time; a call with 120 stores 120 and the present time. A row marked as
// deleted is brought back in both cases. ON CONFLICT needs a unique index on codigo_dispositivo.
void VendaRepositoryLocal::numerarDepoisDe(SqlExecutor &db, int codigoDispositivo, qint64 ultimoCodigo, bool conferirNaNuvem) {
    const QString agora = dateTimeToIso(QDateTime::currentDateTime());
    // Its time is when the numbering last moved forward: a repair tells by it
    // which sales this device numbered past that point.
    db.execute(QStringLiteral("INSERT INTO venda_numeracao (id_venda_numeracao, data_hora_criado, codigo_dispositivo, "
                              "ultimo_codigo_venda) VALUES (?, ?, ?, ?) ON CONFLICT (codigo_dispositivo) DO UPDATE SET "
                              "ultimo_codigo_venda = max(ultimo_codigo_venda, excluded.ultimo_codigo_venda), "
                              "data_hora_ultima_alteracao = CASE WHEN excluded.ultimo_codigo_venda > ultimo_codigo_venda OR "
                              "data_hora_deletado IS NOT NULL THEN ? ELSE data_hora_ultima_alteracao END, data_hora_deletado = NULL"),
               {generateUuidV1(), agora, codigoDispositivo, ultimoCodigo, agora});
    // The check works the other way round from the numbering: with one pending at 80, a repair at
    // 100 leaves it at 80 and clears its aviso, so the sales from 81 on are looked at again.
    if (!conferirNaNuvem) return;
    // A check still there (a repair again before the cloud answered, or
    // before the shop was told) keeps the lower number: every sale above it
    // was numbered unchecked, and is checked again.
    db.execute(QStringLiteral("INSERT INTO venda_numeracao_conferencia (id_venda_numeracao_conferencia, data_hora_criado, "
                              "codigo_dispositivo, ultimo_codigo_venda) VALUES (?, ?, ?, ?) ON CONFLICT (codigo_dispositivo) DO "
                              "UPDATE SET ultimo_codigo_venda = min(ultimo_codigo_venda, excluded.ultimo_codigo_venda), "
                              "aviso = NULL, data_hora_ultima_alteracao = ?, data_hora_deletado = NULL"),
               {generateUuidV1(), agora, codigoDispositivo, ultimoCodigo, agora});
}

// The number stays taken for as long as the returned object lives, so the caller must keep it
// until the sale is stored or given up.
std::unique_ptr<ReservaCodigoVenda> VendaRepositoryLocal::reservarCodigoVenda() const {
    auto db = SQFLiteHelper::getDb();
    const int dispositivo = contexto_.codigoDispositivo(*db);
    const int lido = getProximoCodigoVenda(db.get());
    std::lock_guard lock(reservasMutex);
    // Computed again under the lock, because another thread may have reserved since the read
    // above. If both read 8 and the other one inserted 8 first, this call gets 9. Computing and
    // inserting under one lock is what keeps them apart.
    const int codigo = acimaDasReservas(dispositivo, lido);
    reservas[dispositivo].insert(codigo);
    return std::make_unique<ReservaCodigoVenda>(dispositivo, codigo);
}

// Changes the object only; the new version reaches the table with the next write. For a sale of
// type atendimento the linked record moves with it, so both versions rise by the same step.
void VendaRepositoryLocal::incrementarVersao(VendaDto *venda) const {
    if (!venda) return;
    venda->versao += 1;
    if (venda->tipoVenda == EnumTipoVenda::atendimento && venda->atendimento) venda->atendimento->versao += 1;
}

// Stamps the objects in memory and writes nothing. Unlike deleteInTransaction, it gives the sale
// and its add-ons the time passed in even where an earlier one was set.
void VendaRepositoryLocal::markDeleted(VendaDto &venda, const QDateTime &quando) {
    venda.base.dataHoraDeletado = quando;
    for (auto &f : filhos_) f->markChildrenDeleted(venda, quando);
    // Add-ons have no entry of their own in filhos_, so they are stamped here. One without base
    // fields gets them first, as there would be nowhere to put the time.
    for (auto &i : venda.itens)
        for (auto &c : i.vendaItemComplementoItems) {
            if (!c.base) c.base = BaseDtoFields{};
            c.base->dataHoraDeletado = quando;
        }
}

// ---- writes ------------------------------------------------------------------------

void VendaRepositoryLocal::inserirVenda(VendaDto &venda, Transaction &txn, bool isCargaInicial) {
    // The number is read on the transaction that inserts: two saves of one
    // device can never take the same one.
    if (!venda.codigoVenda) venda.codigoVenda = getProximoCodigoVenda(&txn);
    // A sale that brings its own number or device code keeps them; that is how a reserved number
    // reaches the row.
    if (!venda.codigoDispositivo) venda.codigoDispositivo = contexto_.codigoDispositivo(txn);
    // Has to come before toMap, which copies the base fields into the row, and before the children
    // are saved, since they are given the sale's id.
    venda.base.generateInitialFields();
    validate(venda, isCargaInicial);
    try {
        inserir(txn, getTableName(), toMap(venda));
    } catch (const DatabaseException &e) {
        // The creation time is taken off again so that the record does not look stored. The id
        // stays, and goes into the error report.
        venda.base.dataHoraCriado.reset();
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), venda.base.id, Operacao::Insert);
    }
}

// The sale's row goes first, because the children are saved under its id and their rows point back
// at it.
void VendaRepositoryLocal::inserirArvore(VendaDto &venda, Transaction &txn, bool isCargaInicial) {
    inserirVenda(venda, txn, isCargaInicial);
    for (auto &f : filhos_) f->saveChildren(venda, *venda.base.id, txn);
}

// Joins the caller's transaction and leaves the commit to the caller. Writes the sale and its
// children but not its receivables, which are added by gravar.
QString VendaRepositoryLocal::saveInTransaction(VendaDto &venda, Transaction &txn) {
    inserirArvore(venda, txn, false);
    return *venda.base.id;
}

// The one path for inserts, updates and dry runs. With comFilhos false only the sale's own row is
// written, together with the receivables, which is what conferirGravacao asks for.
void VendaRepositoryLocal::gravar(VendaDto &venda, Transaction &txn, bool atualizacao, bool isSincronizacao, bool comFilhos) {
    if (atualizacao) {
        // Without an active sync a stored sale may be deleted but not changed. Tested before the
        // first statement, so a refusal leaves the transaction untouched.
        if (!venda.base.dataHoraDeletado && !contexto_.sincronizacaoAtiva())
            throw AppException(QStringLiteral("A ") + kNegociacao + QStringLiteral(" não pode ser alterada."));
        if (comFilhos) updateInTransaction(venda, txn);
        else atualizarVenda(venda, txn);
    } else if (comFilhos) {
        inserirArvore(venda, txn, isSincronizacao);
    } else {
        inserirVenda(venda, txn, isSincronizacao);
    }
    // Comes last because a receivable takes the sale's id, which an insert may only just have
    // given, and can name one of its payment forms.
    saveOrUpdateContaPagarReceber(venda, txn);
}

// The sale is changed in place: after a successful save it carries its id, number and creation
// time. An exception from any step undoes the whole transaction and is passed on.
QString VendaRepositoryLocal::save(VendaDto &venda, bool isSincronizacao) {
    auto db = SQFLiteHelper::getDb();
    // inserirVenda resets the creation time only when its own insert fails. This copy also covers
    // a failure further on, in a child, a receivable or the commit. Only the creation time is put
    // back from it.
    const VendaDto antes = venda;
    try {
        return db->transaction([&](Transaction &txn) {
            gravar(venda, txn, false, isSincronizacao);
            return *venda.base.id;
        });
    } catch (...) {
        // Nothing was stored: the record is again a new one.
        venda.base.dataHoraCriado = antes.base.dataHoraCriado;
        throw;
    }
}

// A dry run of save or update: it returns quietly when the sale could be stored and throws the
// error the write would have met. The sale comes by value, so the id, number and times given
// during the trial do not reach the caller's object.
void VendaRepositoryLocal::conferirGravacao(VendaDto venda, bool atualizacao,
                                            const std::function<void(Transaction &)> &antes) {
    // Ends the transaction without a commit (an open outer one goes on).
    struct Desfeita {};
    auto db = SQFLiteHelper::getDb();
    try {
        db->transaction([&](Transaction &txn) {
            // The sale's own row is written as the save writes it, with every
            // rule of the sale and its parts, its references and its
            // triggers, and undone; of its lines, which may be thousands, the
            // records they point at are looked up.
            txn.execute(QStringLiteral("SAVEPOINT conferir_gravacao_venda"));
            // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes
            // it. Both are needed so that an outer transaction goes on as it was before the trial.
            const auto desfazer = [&txn] {
                txn.execute(QStringLiteral("ROLLBACK TO conferir_gravacao_venda"));
                txn.execute(QStringLiteral("RELEASE conferir_gravacao_venda"));
            };
            try {
                // The caller's preparation runs inside the savepoint: the sale is checked against
                // its effects, and they are undone with the rest.
                if (antes) antes(txn);
                // Looked up after the preparation, which may have changed the rows. An update of a
                // sale that is not there would fail for zero rows, so it is tried as an insert.
                if (atualizacao && !dataExists(venda.base.id, txn)) atualizacao = false;
                gravar(venda, txn, atualizacao, false, false);
                conferirVinculosDasLinhas(venda, txn);
            } catch (...) {
                desfazer();
                throw;
            }
            desfazer();
            // A successful trial ends in an exception too, because returning normally would let
            // the transaction commit. Only this private type is swallowed below; real errors pass
            // through to the caller.
            throw Desfeita{};
        });
    } catch (const Desfeita &) {
    }
}

// Stands in for the inserts of compositions, items and add-ons that the dry run leaves out: it
// collects the keys they would refer to and asks the parent tables for them, a few queries in
// place of one insert per line.
void VendaRepositoryLocal::conferirVinculosDasLinhas(const VendaDto &venda, SqlExecutor &exec) const {
    // Only where the database itself checks references.
    const auto fk = exec.query(QStringLiteral("PRAGMA foreign_keys"));
    if (fk.isEmpty() || fk.first().first().toInt() != 1) return;
    // Three slots in a fixed order, compositions, items and add-ons, each with its table's name
    // and the rows toMap would write.
    std::vector<std::pair<QString, std::vector<QVariantMap>>> linhas(3);
    linhas[0].first = composicoes_->getTableName();
    for (const auto &c : venda.composicoes) linhas[0].second.push_back(composicoes_->toMap(c));
    linhas[1].first = itens_->getTableName();
    linhas[2].first = complementos_.getTableName();
    for (const auto &i : venda.itens) {
        linhas[1].second.push_back(itens_->toMap(i));
        for (const auto &c : i.vendaItemComplementoItems) linhas[2].second.push_back(complementos_.toMap(c));
    }
    // The rows of the sale point at each other: they are written together.
    const QSet<QString> daVenda = {getTableName(), composicoes_->getTableName(), itens_->getTableName()};
    for (const auto &[tabela, mapas] : linhas) {
        if (mapas.empty()) continue;
        // The references are the table's own; names from the schema, values bound.
        for (const auto &ref : exec.query(QStringLiteral("SELECT \"table\" AS pai, \"from\" AS de, \"to\" AS para "
                                                         "FROM pragma_foreign_key_list(?)"),
                                          {tabela})) {
            const QString pai = ref.value(QStringLiteral("pai")).toString();
            const QString de = ref.value(QStringLiteral("de")).toString();
            const QString para = ref.value(QStringLiteral("para")).toString();
            // References among the sale's own tables are passed over, since those rows are not in
            // the database during the trial. A reference without a named target column is passed
            // over as well.
            if (daVenda.contains(pai) || para.isEmpty()) continue;
            // A set, so that the count below compares distinct keys: items of products A, A and B
            // give two values, and if only A is found, 1 < 2 raises the error. NULL is left out,
            // as SQLite does not check a NULL reference.
            QSet<QString> valores;
            for (const auto &m : mapas)
                if (const QVariant v = m.value(de); !v.isNull()) valores.insert(v.toString());
            const QStringList lista(valores.begin(), valores.end());
            qsizetype achados = 0;
            // Keeps each query under SQLite's limit on bound parameters, whose long-standing
            // default was 999. 1200 keys go out as 500, 500 and 200; the parts share no key, so
            // their counts can be added up.
            constexpr qsizetype kPorConsulta = 500;
            for (qsizetype i = 0; i < lista.size(); i += kPorConsulta) {
                const QStringList parte = lista.mid(i, kPorConsulta);
                QStringList marcas;
                QVariantList args;
                for (const auto &v : parte) {
                    marcas << QStringLiteral("?");
                    args << v;
                }
                // Table and column names cannot be bound as parameters, so they are joined into
                // the text; they come from the schema's own foreign key list. The keys are bound.
                achados += exec.query(QStringLiteral("SELECT DISTINCT ") + para + QStringLiteral(" FROM ") + pai +
                                          QStringLiteral(" WHERE ") + para + QStringLiteral(" IN (") +
                                          marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                      args)
                               .size();
            }
            // What the table would answer when the row is written.
            if (achados < lista.size())
                throw AppException(SQFLiteHelper::mensagemUsuario(
                    DatabaseException(SQLITE_CONSTRAINT_FOREIGNKEY, QStringLiteral("FOREIGN KEY constraint failed")), tabela,
                    Operacao::Insert));
        }
    }
}

// Writes the sale's own row and nothing else. Validation comes first, so a refused sale keeps its
// old change time.
void VendaRepositoryLocal::atualizarVenda(VendaDto &venda, Transaction &txn) {
    validate(venda);
    // Before toMap, so that the new change time is part of the row.
    venda.base.changeDataHoraUltimaAlteracao();
    QVariantMap linha = toMap(venda);
    // A service number is given once: a write that does not carry it (a
    // sale opened on a terminal that does not show it) leaves it as stored.
    if (!venda.numeroAtendimentoGuardado()) linha.remove(QStringLiteral("numero_atendimento"));
    int alterados = 0;
    try {
        alterados = atualizar(txn, getTableName(), linha, venda.base.id);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), venda.base.id, Operacao::Update);
    }
    // An UPDATE that meets no row is no error to SQLite. Without this test a change to a sale that
    // is not stored would be taken for saved, and its children written for nothing.
    if (alterados == 0) throw AppException(QStringLiteral("Nenhum registro atualizado"));
}

// A sale with a deletion time takes the deletion path instead, so it is neither validated nor
// fully rewritten: an old sale that breaks a rule of today can still be deleted.
void VendaRepositoryLocal::updateInTransaction(VendaDto &venda, Transaction &txn) {
    if (venda.base.dataHoraDeletado) {
        deleteInTransaction(venda, txn);
        return;
    }
    atualizarVenda(venda, txn);
    for (auto &f : filhos_) f->updateChildren(venda, *venda.base.id, txn);
}

void VendaRepositoryLocal::update(VendaDto &venda) {
    auto db = SQFLiteHelper::getDb();
    db->transaction([&](Transaction &txn) { gravar(venda, txn, true, false); });
}

// Deletion marks the row and keeps it in the table. The times are set on the objects first, so
// that deleteChildren finds them there when it writes the children.
void VendaRepositoryLocal::deleteInTransaction(VendaDto &venda, Transaction &txn) {
    // One deletion, one moment: the sale's payment forms, compositions and
    // lines not deleted before bear the sale's stamp, not a clock reading each.
    const QDateTime quando = venda.base.dataHoraDeletado.value_or(QDateTime::currentDateTime());
    QVariantMap linha = generateDeleteMap(venda);
    linha.insert(QStringLiteral("data_hora_deletado"), dateTimeToIso(quando));
    // Fills the time only where there is none: a line deleted at 10:00 keeps 10:00 when the whole
    // sale is deleted at 18:00.
    const auto marcar = [&quando](std::optional<QDateTime> &deletado) {
        if (!deletado) deletado = quando;
    };
    for (auto &f : venda.pagamento.formasPagamento) marcar(f.base.dataHoraDeletado);
    for (auto &c : venda.composicoes)
        if (c.base) marcar(c.base->dataHoraDeletado);
    for (auto &i : venda.itens) marcar(i.base.dataHoraDeletado);
    try {
        atualizar(txn, getTableName(), linha, venda.base.id);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), venda.base.id, Operacao::Delete);
    }
    for (auto &f : filhos_) f->deleteChildren(venda, txn);
}

// Works for new and changed sales alike, since each receivable is looked up by its id. The id that
// saving returns is put back into the object, so the next save of the same sale updates the
// receivable and does not add a second one.
void VendaRepositoryLocal::saveOrUpdateContaPagarReceber(VendaDto &venda, Transaction &txn) {
    for (auto &conta : venda.contasPagarReceber) {
        // Generated before the sale had its key.
        if (!conta.idVenda) conta.idVenda = venda.base.id;
        if (contas_.dataExists(conta.fields.id, &txn))
            contas_.updateInTransaction(conta, txn);
        else
            conta.fields.id = contas_.saveInTransaction(conta, txn);
    }
}

// Queues the rows of a full load. No number, id or creation time is given here: the records are
// expected to bring their own. Receivables are not part of this path.
void VendaRepositoryLocal::saveInBatch(std::vector<VendaDto> &vendas, Batch &batch) {
    for (auto &v : vendas) {
        // The flag tells the children's checks that this is a load. The sale's own rules in
        // validate do not look at it and apply in full.
        validate(v, true);
        inserirNoLote(batch, getTableName(), toMap(v));
        for (auto &f : filhos_) f->saveChildrenInBatch(v, v.base.id.value_or(QString()), batch);
    }
}

// Runs from the rows that point to the rows pointed at: receipts before receivables, add-ons
// before items, and the sales last. With foreign keys on, another order could be refused by the
// database.
void VendaRepositoryLocal::deleteAll() {
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("DELETE FROM recebimento_pagamento"));
    contas_.deleteAllByVendas();
    db->execute(QStringLiteral("DELETE FROM venda_item_complemento_item"));
    for (auto &f : filhos_) f->deleteAll();
    db->execute(QStringLiteral("DELETE FROM venda"));
}

// A narrow write for a change of status: it touches four columns, with no validation of the sale
// and no children. The version is stored as the object has it, so the caller raises it beforehand.
// Without a delivery part the status and its time become NULL.
void VendaRepositoryLocal::updateStatusPedidoDelivery(const VendaDto &venda) {
    const auto status = venda.delivery ? venda.delivery->status : std::nullopt;
    if (status == EnumDeliveryPedidoStatus::finalizado && !venda.dataHoraFinalizada)
        throw AppException(QStringLiteral("É necessário finalizar a venda antes de finalizar o pedido delivery."));
    int alterados = 0;
    try {
        alterados = SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE venda SET delivery_status = ?, versao = ?, delivery_status_data_hora = ?, "
                           "data_hora_ultima_alteracao = ? WHERE id_venda = ?"),
            {status ? QVariant(enumValor(*status)) : QVariant(), venda.versao,
             venda.delivery ? data(venda.delivery->statusDataHora) : QVariant(),
             dateTimeToIso(QDateTime::currentDateTime()), texto(venda.base.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), venda.base.id, Operacao::Update);
    }
    // Zero rows means that the sale is not stored, which SQLite itself does not report as an
    // error.
    if (alterados == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}

bool VendaRepositoryLocal::dataExists(const std::optional<QString> &id, SqlExecutor &exec) const {
    return existe(exec, getTableName(), id);
}

// ---- validation ----------------------------------------------------------------------

void VendaRepositoryLocal::validate(const VendaDto &v, bool isCargaInicial) const {
    // The children are checked first, so their message wins over one about the sale itself. The
    // method throws at the first broken rule, and later checks rely on the earlier ones having
    // passed.
    for (const auto &f : filhos_) f->validar(v, isCargaInicial);

    // 29 days pass and 30 do not. The -1 given when no query is set passes too.
    const int dias = contexto_.diasEmContingencia();
    if (dias >= 30)
        throw AppException(QStringLiteral("A emissão da NFC-e está em contingência offline a ") + QString::number(dias) +
                           QStringLiteral(" dias.\nPara realizar a venda desabilite a contingência offline."));
    if (!v.tipoVenda) throw AppException(QStringLiteral("A venda deve ter algum tipo."));
    const auto tipo = *v.tipoVenda;
    const bool finalizada = v.dataHoraFinalizada.has_value();
    // NaN passes every bound check.
    auto menorQue = [](double a, double b) { return a < b; };
    // A negociação exists only as a finished sale with a value; the other types may be stored
    // while still open.
    if (tipo == EnumTipoVenda::negociacao) {
        if (!finalizada) throw AppException(QStringLiteral("Venda do tipo \"Negociação\" deve ser finalizada."));
        if (v.valorTotal <= 0) throw AppException(QStringLiteral("O valor total da Negociação deve ser maior que zero."));
    }
    // An open atendimento may be worth zero, as it starts without items. A deleted one may too, so
    // that an empty one can be closed and removed.
    if (tipo == EnumTipoVenda::atendimento && finalizada && !v.base.dataHoraDeletado && v.valorTotal <= 0)
        throw AppException(QStringLiteral("O valor total para finalizar um Atendimento deve ser maior que zero."));
    // Applies to every type once finished, and compares without rounding: 49.99 paid for 50.00 is
    // refused, while 60.00 passes.
    if (finalizada && menorQue(v.valorPago, v.valorTotal))
        throw AppException(QStringLiteral("O valor total pago deve ser maior ou igual ao valor total da Negociação."));
    // The two discounts must be both zero or both positive, but only while an item is not
    // cancelled. With all items cancelled, 10 percent of nothing is 0 in money, and the pair 10
    // and 0 has to be accepted.
    const bool temItemVivo = std::any_of(v.itens.begin(), v.itens.end(), [](const VendaItemDto &i) { return !i.cancelado; });
    if (temItemVivo && ((v.descontoPercentual > 0) != (v.descontoReais > 0)))
        throw AppException(QStringLiteral("O desconto em percentual e o desconto em reais devem ser informados."));
    if (v.descontoPercentual < 0 || v.descontoPercentual >= 100)
        throw AppException(QStringLiteral("O desconto percentual deve ser maior ou igual a zero e menor que cem."));
    const double taxaEntrega = v.delivery && v.delivery->taxaEntrega ? v.delivery->taxaEntrega->valor : 0;
    // The discount in money may eat into items, service fees and the delivery fee together: 50 + 5
    // + 8 gives 63, so 62.99 passes and 63 does not. A discount of zero passes even when the limit
    // is zero, as for a sale without items.
    const double limite = v.valorTotalLiquidoItens + v.valorTotalTaxasServico.value_or(0) + taxaEntrega;
    if (v.descontoReais < 0 || (v.descontoReais > 0 && !(v.descontoReais < limite)))
        throw AppException(QStringLiteral("O desconto em reais deve ser maior ou igual a zero e menor que o valor total da ") +
                           kNegociacao + QStringLiteral("."));
    const auto &formas = v.pagamento.formasPagamento;
    if (tipo == EnumTipoVenda::atendimento &&
        std::any_of(formas.begin(), formas.end(),
                    [](const VendaFormaPagamentoDto &f) { return f.formaPagamento == EnumFormaPagamento::crediario; }))
        throw AppException(QStringLiteral("Não é possível realizar o pagamento de um atendimento com crediário."));
    // The tests in this block build on each other: customer and payment are proved present before
    // the address and change rules below read through them without a further test.
    if (tipo == EnumTipoVenda::delivery) {
        if (!v.delivery) throw AppException(QStringLiteral("Venda do tipo \"Delivery\" deve conter informações do Delivery."));
        const VendaDelivery &d = *v.delivery;
        if (d.taxaEntrega && d.taxaEntrega->valor < 0)
            throw AppException(QStringLiteral("O valor da taxa deve ser maior ou igual a zero."));
        if (!v.cliente || v.cliente->nomeCliente.trimmed().isEmpty())
            throw AppException(QStringLiteral("Deve ser informado um cliente para o delivery."));
        if (!d.status) throw AppException(QStringLiteral("Deve ser informado um status inicial para o delivery."));
        if (!d.tipoEntrega) throw AppException(QStringLiteral("Deve ser informado um tipo de entrega para o delivery."));
        if (!d.pagamento || !d.pagamento->momentoCobranca)
            throw AppException(QStringLiteral("Deve ser informado o momento da cobrança quando for um delivery."));
        // Change and address matter only when the order is taken to the customer; for a pick-up
        // neither is asked for.
        if (d.tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco) {
            const auto &p = *d.pagamento;
            if (p.momentoCobranca == EnumDeliveryMomentoCobranca::cobrancaNaEntrega) {
                if (!p.formaPagamentoEntrega)
                    throw AppException(QStringLiteral("Deve ser informada a forma de pagamento na entrega do pedido Delivery."));
                // Zero means that no change was asked for. For a total of 80, a troco of 50 is
                // refused, because the customer could not pay with it, and 100 passes.
                if (p.formaPagamentoEntrega == EnumDeliveryFormaPagamentoEntrega::dinheiro && p.troco > 0 &&
                    p.troco < v.valorTotal)
                    throw AppException(QStringLiteral("O valor de \"Troco para quanto\", quando informado, deve ser maior ou "
                                                      "igual ao valor total da Negociação."));
            }
            const auto &e = v.cliente->endereco;
            // Complete means street, number and city. Postcode, district and landmark may be
            // missing without an error.
            if (!e || !e->logradouro || e->logradouro->trimmed().isEmpty() || !e->cidade || !e->numero ||
                e->numero->trimmed().isEmpty())
                throw AppException(QStringLiteral(
                    "Deve ser informado o endereço completo do cliente para atendimento com entrega no endereço."));
        }
        // From here on status and kind of delivery must agree: leaving for delivery and ready for
        // delivery belong to an address, ready for pick-up to the counter.
        if (d.status == EnumDeliveryPedidoStatus::saiuParaEntrega && d.tipoEntrega == EnumDeliveryTipoEntrega::retiradaNoLocal)
            throw AppException(QStringLiteral(
                "O status 'Saiu para entrega' não pode ser vinculado ao tipo de entrega 'Retirada no local'."));
        if (d.status == EnumDeliveryPedidoStatus::prontoParaEntregar &&
            d.tipoEntrega == EnumDeliveryTipoEntrega::retiradaNoLocal)
            throw AppException(QStringLiteral(
                "O status 'Pronto para entrega' não pode ser vinculado ao tipo de entrega 'Retirada no local'."));
        if (d.status == EnumDeliveryPedidoStatus::prontoParaRetirar &&
            d.tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco)
            throw AppException(QStringLiteral(
                "O status 'Pronto para retirar' não pode ser vinculado ao tipo de entrega 'Entrega no endereço'."));
    }
    // The presence of credit is noted apart from its sum, so a credit form with a value of 0 still
    // requires a saved customer. Deleted forms count for neither.
    double crediario = 0;
    bool temCrediario = false;
    for (const auto &f : formas)
        if (f.formaPagamento == EnumFormaPagamento::crediario && !f.deletado()) {
            temCrediario = true;
            crediario += f.valor;
        }
    if (temCrediario) {
        if (!v.cliente || !v.cliente->idCliente)
            throw AppException(QStringLiteral("É necessário salvar o cliente para realizar uma Negociação com forma de "
                                              "pagamento em \"Crediário\"."));
        // Rounded because sums of doubles drift: 0.10 + 0.20 gives slightly more than 0.30 and
        // would be refused for a sale of 0.30.
        if (toRound(crediario, 2) > v.valorTotal)
            throw AppException(QStringLiteral("O valor pago em 'Crediário' não pode ultrapassar o valor total da Negociação."));
    }
}

// ---- full load --------------------------------------------------------------------------

namespace {

// One kind of record a statement of the full load brings: the alias of its
// key and what puts the record into its sale.
struct RegistroFull {
    // The column alias as the statement gives it, not the table's column name. A name the
    // statement lacks makes the reader run on every row of a known sale.
    QString chave;
    std::function<void(VendaDto &, const QVariantMap &)> ler;
};

// The sales being assembled, found by id, and their ids in the order read.
struct VendasLidas {
    std::vector<VendaDto> vendas;
    // Holds positions and not pointers, because the vector moves its elements as it grows.
    QHash<QString, size_t> indice;
    // A JSON array, so that the following statements can take all the ids as one bound text
    // through json_each, however many sales there are.
    QJsonArray ids;
};

// Walks the rows of one statement, each naming its sale in `id_venda`, and
// reads each record at the first row that brings its key for that sale.
// `novaVenda` reads a sale met for the first time; without it the rows of a
// sale not read yet are left out. `grupos` are the keys of the statement's
// joins after the sale (CursorVenda::agrupar).
void lerLinhas(SqlConnection &conexao, const QString &sql, const QVariantList &args, const std::vector<RegistroFull> &registros,
               const QStringList &grupos, VendasLidas &lidas,
               const std::function<VendaDto(const QVariantMap &)> &novaVenda = {}) {
    // A join repeats the sale and the item on many rows. For an item with two add-ons the item is
    // read on the first row and only the second add-on on the next, so each record enters the sale
    // once.
    CursorVenda cursor(conexao, sql, args);
    const int cVenda = cursor.coluna(QStringLiteral("id_venda"));
    std::vector<int> colunas;
    for (const auto &r : registros) colunas.push_back(cursor.coluna(r.chave));
    cursor.agrupar(QStringList{QStringLiteral("id_venda")} + grupos);
    // Keys already read, per sale (parallel to lidas.vendas) and kind.
    std::vector<std::vector<QSet<QByteArray>>> vistos(lidas.vendas.size());
    // One flag per reader, used again for each row; it says which readers the row has something
    // new for.
    std::vector<char> novos(registros.size());
    // Marks rows whose sale is unknown and may not be added; they are passed over until the sale
    // changes.
    constexpr size_t nenhuma = size_t(-1);
    size_t atual = nenhuma;
    QString idVenda;
    while (cursor.proxima()) {
        const bool outraVenda = cursor.mudou(cVenda);
        bool vendaNova = false;
        if (outraVenda) {
            idVenda = cursor.texto(cVenda).value_or(QString());
            const auto achada = lidas.indice.constFind(idVenda);
            vendaNova = achada == lidas.indice.cend() && novaVenda;
            // A new sale gets the position it will have once it is appended further down. The
            // entry added to vistos on the next line keeps the two vectors parallel until then.
            atual = achada != lidas.indice.cend() ? *achada : vendaNova ? lidas.vendas.size() : nenhuma;
            if (vendaNova) vistos.emplace_back();
        }
        bool algum = vendaNova;
        for (size_t j = 0; j < registros.size(); ++j) {
            // A key equal to the previous row's within the same sale was
            // dealt with on that row.
            const bool mudou = cursor.mudou(colunas[j]) || outraVenda;
            novos[j] = false;
            if (atual == nenhuma || !mudou) continue;
            if (colunas[j] < 0) {
                novos[j] = true;  // a reader whose key is not among the columns reads every row
            } else {
                auto &visto = vistos[atual];
                // Sized at the first key of the sale, so sales that bring no row in this statement
                // cost no sets.
                if (visto.empty()) visto.resize(registros.size());
                novos[j] = cursor.novoEm(visto[j], colunas[j]);
            }
            algum = algum || novos[j];
        }
        // Leaves before the row is turned into a map, which is the costly part. In a joined
        // result, many rows repeat only what was read before.
        if (!algum) continue;
        const QVariantMap &row = cursor.linha();
        if (vendaNova) {
            // The sale must be in the list before its readers run, as they are handed a reference
            // to it.
            lidas.vendas.push_back(novaVenda(row));
            lidas.indice.insert(idVenda, atual);
            lidas.ids.append(idVenda);
        }
        // Taken after the append, since growing the vector would leave an older reference
        // dangling.
        VendaDto &v = lidas.vendas[atual];
        // Readers run in the order they were given: on a row with a new item and a new add-on, the
        // item is there before the add-on looks for it.
        for (size_t j = 0; j < registros.size(); ++j)
            if (novos[j]) registros[j].ler(v, row);
    }
}

}  // namespace

// The sales with their items (and each item's operator, add-ons and transfer
// record) come from one statement, which the caller's filters act on; each
// other kind of child hangs on the sale, not on an item, and comes from a
// statement of its own over the sales found. Joined together, every item
// would meet every composition, payment form and receipt of its sale: a
// sale of thousands of pizzas would bring millions of rows.
std::vector<VendaDto> VendaRepositoryLocal::getFull(const VendaConsulta &o) const {
    // Parameters are bound by position, so args must follow the order of the question marks in the
    // finished text: the receivables' restriction, the sale's filters, the caller's condition,
    // then the id.
    QStringList filtroVenda;
    QVariantList args;
    if (!o.deleted) filtroVenda << QStringLiteral("venda.data_hora_deletado IS NULL");
    if (o.somenteVendasFinalizadas) filtroVenda << QStringLiteral("venda.data_hora_finalizada IS NOT NULL");
    if (o.idCliente) {
        filtroVenda << QStringLiteral("venda.id_cliente = ?");
        args << *o.idCliente;
    }
    // The caller's condition sees the sale, its items and what hangs on an
    // item (venda, venda_item, operador, venda_item_complemento_item, the
    // transfer record) and the sale's note (nota_fiscal).
    QStringList filtroLinha;
    if (!o.where.trimmed().isEmpty()) filtroLinha << QStringLiteral("(") + o.where + QStringLiteral(")");
    // Items are left-joined, so a sale without any line has NULL here and passes, while one whose
    // lines are all deleted yields no row. With semItens the item table is not joined, and naming
    // it would be an SQL error.
    if (!o.deleted && !o.semItens) filtroLinha << QStringLiteral("venda_item.data_hora_deletado IS NULL");
    args << o.whereArgs;
    if (o.id) {
        filtroLinha << QStringLiteral("venda.id_venda = ?");
        args << *o.id;
    }

    // Limit and offset act on sales because they stand inside the sub-select: a limit of 20 with
    // three items per sale gives 20 sales in 60 rows. The caller's condition and o.test come
    // afterwards, so a page can end up with fewer sales.
    QString sub = QStringLiteral("SELECT * FROM venda");
    if (!filtroVenda.isEmpty()) sub += QStringLiteral(" WHERE ") + filtroVenda.join(QStringLiteral(" AND "));
    // This order decides which sales fall within the limit. The returned list is sorted again at
    // the end, newest first, whichever way orderByDesc points.
    sub += QStringLiteral(" ORDER BY venda.data_hora_criado ") + (o.orderByDesc ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    if (o.limit) sub += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    if (o.offset) {
        // SQLite accepts OFFSET only after a LIMIT; -1 stands for no limit.
        if (!o.limit) sub += QStringLiteral(" LIMIT -1");
        sub += QStringLiteral(" OFFSET ") + QString::number(*o.offset);
    }

    // One sale, or one customer's: only their own receivables are looked at,
    // not every settled one of the shop (the condition comes first in the text).
    QString restricaoCrediario;
    QVariantList argsCrediario;
    if (o.id) {
        restricaoCrediario += QStringLiteral(" AND c.id_venda = ?");
        argsCrediario << *o.id;
    }
    if (o.idCliente) {
        restricaoCrediario += QStringLiteral(" AND c.id_venda IN (SELECT v.id_venda FROM venda v WHERE v.id_cliente = ?)");
        argsCrediario << *o.idCliente;
    }
    // The WITH part opens the statement, so its parameters go in front of those gathered above.
    args = argsCrediario + args;
    // The tills of each device and the sales with a settled receivable are
    // read once per statement, not once per joined row.
    const QString caixas = QStringLiteral(
        "caixa_dispositivo AS (SELECT fc.id_dispositivo AS id_dispositivo, MAX(fc.data_abertura) AS ultima_abertura, "
        "MAX(CASE WHEN fc.data_fechamento IS NULL OR fc.data_fechamento = '' THEN fc.data_abertura END) AS abertura_em_aberto, "
        "(SELECT CASE WHEN u.data_fechamento IS NOT NULL AND u.data_fechamento <> '' THEN 1 ELSE 0 END FROM fechamento_caixa u "
        "WHERE u.id_dispositivo = fc.id_dispositivo ORDER BY u.data_hora_criado DESC LIMIT 1) AS ultimo_fechado "
        "FROM fechamento_caixa fc GROUP BY fc.id_dispositivo)");
    // caixa_dispositivo has one row per device: its last opening, the opening of a till not yet
    // closed (NULL if there is none) and whether its newest till is closed. crediario_liquidado
    // names each sale once, through DISTINCT, if a live receivable of it has a live receipt.
    // Neither can therefore multiply the sales they are joined to.
    const QString antes = QStringLiteral("WITH ") + caixas + QStringLiteral(
        ", crediario_liquidado AS (SELECT DISTINCT c.id_venda AS id_venda FROM conta_pagar_receber c JOIN recebimento_pagamento r "
        "ON r.id_conta_pagar_receber = c.id_conta_pagar_receber WHERE c.id_venda IS NOT NULL AND c.data_hora_deletado IS NULL "
        "AND r.data_hora_deletado IS NULL") +
        restricaoCrediario + QStringLiteral(") ");
    const QString notaLivre = QStringLiteral(
        "(nota_fiscal.id_nota_fiscal IS NULL OR COALESCE(nota_fiscal.is_offline, 0) = 1 OR nota_fiscal.situacao = 1)");
    QString colunas = QStringLiteral("venda.*");
    // Uses the finishing time, or the creation time of an open sale. With the till opened at
    // 08:00, a sale finished at 09:30 gives 1 and one finished at 07:50 gives 0. With no open till
    // the comparison is NULL, which falls to ELSE and gives 0.
    colunas += QStringLiteral(", CASE WHEN COALESCE(venda.data_hora_finalizada, venda.data_hora_criado) >= "
                              "caixa_venda.abertura_em_aberto THEN 1 ELSE 0 END AS pertence_ao_caixa_aberto");
    colunas += QStringLiteral(", CASE WHEN venda.id_nota_fiscal IS NULL OR COALESCE(nota_fiscal.situacao, 0) IN (1, 3, 9) "
                              "THEN 1 ELSE 0 END AS nota_fiscal_com_situacao_para_excluir_venda");
    colunas += QStringLiteral(", CASE WHEN crediario_liquidado.id_venda IS NULL THEN 0 ELSE 1 END AS existe_crediario_liquidado");
    // Sharing asks whether a note was found by the join, printing below whether the sale names
    // one. A sale whose note is named but not stored can thus be shared but not printed.
    colunas += QStringLiteral(", CASE WHEN venda.data_hora_deletado IS NULL AND venda.cancelada_pelo_usuario = 0 AND ") +
               notaLivre + QStringLiteral(" THEN 1 ELSE 0 END AS pode_ser_compartilhada");
    colunas += QStringLiteral(", CASE WHEN venda.data_hora_deletado IS NULL AND venda.cancelada_pelo_usuario = 0 AND "
                              "(venda.id_nota_fiscal IS NULL OR COALESCE(nota_fiscal.is_offline, 0) = 1 OR "
                              "nota_fiscal.situacao = 1) THEN 1 ELSE 0 END AS pode_ser_impressa");
    colunas += QStringLiteral(", nota_fiscal.situacao AS nota_fiscal_situacao");

    // These are fetched under the prefix venda_item_ because venda.* already has columns of the
    // same name, such as observacao and desconto_reais, and a row map can hold each name only
    // once.
    const QStringList item = {"id_produto", "id_venda_item_composicao", "descricao", "unidade", "casas_decimais_unidade",
                              "preco_custo_unitario", "outros_custos_unitario", "margem", "valor_unitario", "qtd",
                              "valor_total_bruto", "valor_total_complementos", "desconto_percentual", "desconto_reais",
                              "informado_desconto_percentual_ou_reais", "valor_total_liquido", "desconto_reais_operacao",
                              "taxa_entrega_reais_operacao", "taxa_servico_reais_operacao", "valor_total_operacao",
                              "cancelado", "observacao", "comissao_reais", "comissao_percentual", "id_pedido_menu_digital",
                              "codigo_pedido_menu_digital", "id_config_ponto_impressao", "codigo_pedido",
                              "data_hora_finalizado_kds", "status_producao_kds"};
    if (!o.semItens) {
        colunas += QStringLiteral(", venda_item.id_venda_item") +
                   aliases(QStringLiteral("venda_item"), QStringLiteral("venda_item_"), comTempos(item));
        colunas += QStringLiteral(", operador.id_operador AS venda_item_id_operador, operador.nome AS venda_item_nome_operador");
        // Only the columns of kTempos get the add-on's prefix; the rest keep their bare names,
        // such as preco and descricao. A new unprefixed column must not share its name with one of
        // venda.
        colunas += QStringLiteral(", venda_item_complemento_item.id_venda_item_complemento_item") +
                   aliases(QStringLiteral("venda_item_complemento_item"), QStringLiteral("venda_item_complemento_item_"), kTempos) +
                   aliases(QStringLiteral("venda_item_complemento_item"), {},
                           {"id_prod_complemento", "descricao", "preco", "descricao_complemento", "limite_minimo_complemento",
                            "limite_maximo_complemento"});
        colunas += externos_.transferencia->colunasFull();
    }

    QString sql = antes + QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM (") + sub + QStringLiteral(") AS venda");
    // The till and the settled receivables match at most one row per sale, so these joins add
    // columns and not rows; the rows multiply only through the items, add-ons and transfer record
    // below.
    sql += QStringLiteral(" LEFT JOIN caixa_dispositivo AS caixa_venda ON caixa_venda.id_dispositivo = venda.id_dispositivo");
    sql += QStringLiteral(" LEFT JOIN crediario_liquidado ON crediario_liquidado.id_venda = venda.id_venda");
    sql += QStringLiteral(" LEFT JOIN nota_fiscal ON nota_fiscal.id_nota_fiscal = venda.id_nota_fiscal");
    if (!o.semItens) {
        sql += QStringLiteral(" LEFT JOIN venda_item ON venda_item.id_venda = venda.id_venda");
        sql += QStringLiteral(" LEFT JOIN operador ON operador.id_operador = venda_item.id_operador");
        // The deletion test belongs to the join, not to WHERE: an item whose add-ons are all
        // deleted stays in the result, with no add-on. It applies even when deleted records are
        // asked for.
        sql += QStringLiteral(" LEFT JOIN venda_item_complemento_item ON venda_item_complemento_item.id_venda_item = "
                              "venda_item.id_venda_item AND venda_item_complemento_item.data_hora_deletado IS NULL");
        sql += externos_.transferencia->juncaoFull(o.deleted);
    }
    if (!filtroLinha.isEmpty()) sql += QStringLiteral(" WHERE ") + filtroLinha.join(QStringLiteral(" AND "));
    // No ORDER BY: sorting thousands of wide rows cost more than the whole
    // read; the sales and their items are put in order once assembled.

    // The shared connection, or the caller's transaction on it; held for the
    // whole read, so that every statement sees the same rows.
    auto shared = SQFLiteHelper::getDb();
    Database *banco = shared.get();
    // The cast gives null for a missing executor and for one that is not a Transaction, and the
    // shared database is then used.
    if (auto *t = dynamic_cast<Transaction *>(o.txn)) banco = &t->database();
    std::lock_guard lock(banco->mutex());
    SqlConnection &conexao = banco->connection();

    VendasLidas lidas;
    const QString chaveTransferencia = externos_.transferencia->colunaChave();
    std::vector<RegistroFull> daVenda;
    if (!o.semItens) {
        // Items stand before add-ons, because the add-on's reader looks for its item among those
        // already in the sale.
        daVenda = {
            {QStringLiteral("id_venda_item"),
             [this](VendaDto &v, const QVariantMap &row) { v.itens.push_back(itens_->fromMap(row)); }},
            {QStringLiteral("id_venda_item_complemento_item"),
             [this](VendaDto &v, const QVariantMap &row) {
                 // The row's item is the last one read, or one read before it.
                 const QString idItem = row.value(QStringLiteral("id_venda_item")).toString();
                 // Searched from the end, where the item of the current row usually is. An add-on
                 // whose item was not read is dropped.
                 auto item = std::find_if(v.itens.rbegin(), v.itens.rend(),
                                          [&](const VendaItemDto &i) { return i.base.id == idItem; });
                 if (item == v.itens.rend()) return;
                 item->vendaItemComplementoItems.push_back(complementos_.fromMap(row));
                 // Sorted after each one added, so the list is in order whenever reading stops.
                 // Being stable, it keeps add-ons with equal group and option in the order read;
                 // "Água" is compared as "agua" and comes before "bacon".
                 std::stable_sort(item->vendaItemComplementoItems.begin(), item->vendaItemComplementoItems.end(),
                                  [](const VendaItemComplementoItemDto &a, const VendaItemComplementoItemDto &b) {
                                      const QString ga = chave(a.descricaoComplemento), gb = chave(b.descricaoComplemento);
                                      if (ga != gb) return ga < gb;
                                      return chave(a.descricao) < chave(b.descricao);
                                  });
             }}};
        if (!externos_.transferencia->colunasFull().isEmpty())
            daVenda.push_back(
                {chaveTransferencia, [this](VendaDto &v, const QVariantMap &row) { externos_.transferencia->lerFull(v, row); }});
    }
    lerLinhas(conexao, sql, args, daVenda,
              {QStringLiteral("id_venda_item"), QStringLiteral("id_venda_item_complemento_item"), chaveTransferencia}, lidas,
              [this](const QVariantMap &row) { return fromMap(row); });

    // With no sale found there is nothing to hang children on, and the further statements are
    // spared.
    if (!lidas.vendas.empty()) {
        // Each kind of the sales' own children, by the sales found.
        const QVariantList ids = {QString::fromUtf8(QJsonDocument(lidas.ids).toJson(QJsonDocument::Compact))};
        // Runs one statement for one kind of child over the sales found. It passes no novaVenda,
        // so rows can only add to sales already read and never bring a new one. com is the text
        // placed before SELECT, for a kind that needs a WITH part.
        auto filhos = [&](const QString &com, const QString &colunasFilho, const QString &juncoes,
                          const std::vector<RegistroFull> &registros, const QStringList &grupos) {
            lerLinhas(conexao,
                      com + QStringLiteral("SELECT venda.id_venda") + colunasFilho + QStringLiteral(" FROM venda") + juncoes +
                          QStringLiteral(" WHERE venda.id_venda IN (SELECT value FROM json_each(?))"),
                      ids, registros, grupos, lidas);
        };

        const QStringList composicao = {"id_venda", "id_produto", "descricao", "unidade", "casas_decimais_unidade",
                                        "tipo_produto_composicao", "qtd", "valor_unitario", "valor_total_bruto",
                                        "desconto_percentual", "desconto_reais", "valor_total_liquido", "cancelado",
                                        "observacao", "id_config_ponto_impressao"};
        if (!o.semItens)
            filhos({},
                   QStringLiteral(", venda_item_composicao.id_venda_item_composicao") +
                       aliases(QStringLiteral("venda_item_composicao"), QStringLiteral("venda_item_composicao_"), comTempos(composicao)),
                   QStringLiteral(" LEFT JOIN venda_item_composicao ON venda_item_composicao.id_venda = venda.id_venda"),
                   {{QStringLiteral("id_venda_item_composicao"),
                     [this](VendaDto &v, const QVariantMap &row) { v.composicoes.push_back(composicoes_->fromMap(row)); }}},
                   {QStringLiteral("id_venda_item_composicao")});

        // Payment forms with their terminal transaction and the receivable each created.
        const QStringList forma = {"id_dispositivo", "forma_pagamento", "pagamento_cancelado_pelo_usuario", "valor",
                                   "valor_recebimento", "valor_venda", "vencimento", "bandeira_cartao", "nome_instituicao",
                                   "cnpj_instituicao", "serial_ordem_pagamento_aplicativo", "nome_ordem_pagamento_aplicativo"};
        // Shared by two statements: the receivable a payment form created, whose aliases end in
        // _venda, and the receivable a receipt pays, without that ending.
        const QStringList conta = {"tipo_conta", "id_cliente", "id_venda_forma_pagamento", "id_venda", "positiva_negativa",
                                   "valor", "vencimento", "documento"};
        QString colunasForma = QStringLiteral(", venda_forma_pagamento.id_venda_forma_pagamento") +
                               aliases(QStringLiteral("venda_forma_pagamento"), QStringLiteral("venda_forma_pagamento_"), comTempos(forma));
        // 1 when the form's till is closed: the form is older than its device's last opening, or
        // the newest till there is closed. A form of 07:00 with the till opened at 08:00 gives 1;
        // one of 09:00 gives 0 until that till closes. A sale without forms gets NULL, not 0.
        colunasForma += QStringLiteral(
            ", CASE WHEN venda_forma_pagamento.id_venda_forma_pagamento IS NULL THEN NULL WHEN "
            "venda_forma_pagamento.data_hora_criado < caixa_forma.ultima_abertura OR caixa_forma.ultimo_fechado = 1 THEN 1 "
            "ELSE 0 END AS venda_forma_pagamento_fechado_em_caixa");
        colunasForma += externos_.transacao->colunasFull();
        colunasForma += QStringLiteral(", conta_pagar_receber_venda.id_conta_pagar_receber AS id_conta_pagar_receber_venda") +
                        aliases(QStringLiteral("conta_pagar_receber_venda"), QStringLiteral("conta_pagar_receber_"), comTempos(conta),
                                QStringLiteral("_venda"));
        QString juncoesForma = QStringLiteral(" LEFT JOIN venda_forma_pagamento ON venda_forma_pagamento.id_venda = venda.id_venda");
        if (!o.deleted) juncoesForma += QStringLiteral(" AND venda_forma_pagamento.data_hora_deletado IS NULL");
        juncoesForma += QStringLiteral(" LEFT JOIN caixa_dispositivo AS caixa_forma ON caixa_forma.id_dispositivo = "
                                       "venda_forma_pagamento.id_dispositivo");
        juncoesForma += externos_.transacao->juncaoFull(o.deleted);
        juncoesForma += QStringLiteral(" LEFT JOIN conta_pagar_receber AS conta_pagar_receber_venda ON "
                                       "conta_pagar_receber_venda.id_venda_forma_pagamento = "
                                       "venda_forma_pagamento.id_venda_forma_pagamento");
        filhos(QStringLiteral("WITH ") + caixas + QStringLiteral(" "), colunasForma, juncoesForma,
               {{QStringLiteral("id_conta_pagar_receber_venda"),
                 [this](VendaDto &v, const QVariantMap &row) { v.contasPagarReceber.push_back(contas_.fromMapVenda(row)); }},
                {QStringLiteral("id_venda_forma_pagamento"),
                 [this](VendaDto &v, const QVariantMap &row) {
                     // The form is put into the sale first, so it is already there when lerFull
                     // gets the same row for its transaction. Both run once per form, on the first
                     // row that brings its key.
                     v.pagamento.formasPagamento.push_back(formas_->fromMap(row));
                     externos_.transacao->lerFull(v, row);
                 }}},
               {QStringLiteral("id_venda_forma_pagamento"), externos_.transacao->colunaChave(),
                QStringLiteral("id_conta_pagar_receber_venda")});

        // Receipts of instalments paid with the sale, with their receivable.
        const RecebimentosFilho recebimentos;
        filhos({},
               QStringLiteral(", recebimento_pagamento.id_recebimento_pagamento") +
                   aliases(QStringLiteral("recebimento_pagamento"), QStringLiteral("recebimento_pagamento_"),
                           comTempos({"id_conta_pagar_receber", "tipo_juros", "juros_reais", "juros_percentual",
                                      "multa_percentual", "multa_reais", "carencia", "valor", "valor_liquido",
                                      "valor_liquidado", "data_liquidacao"})) +
                   QStringLiteral(", conta_pagar_receber.id_conta_pagar_receber") +
                   aliases(QStringLiteral("conta_pagar_receber"), QStringLiteral("conta_pagar_receber_"), comTempos(conta)),
               QStringLiteral(" LEFT JOIN recebimento_pagamento ON recebimento_pagamento.id_venda = venda.id_venda"
                              " LEFT JOIN conta_pagar_receber ON conta_pagar_receber.id_conta_pagar_receber = "
                              "recebimento_pagamento.id_conta_pagar_receber"),
               {{QStringLiteral("id_recebimento_pagamento"),
                 [&recebimentos](VendaDto &v, const QVariantMap &row) { v.recebimentosPagamentos.push_back(recebimentos.ler(row)); }}},
               {QStringLiteral("id_recebimento_pagamento"), QStringLiteral("id_conta_pagar_receber")});

        // The owners' rows: service fees, the service record, payment orders.
        for (const IVendaLeitorJuncao *l : {static_cast<const IVendaLeitorJuncao *>(externos_.taxaServico.get()),
                                            static_cast<const IVendaLeitorJuncao *>(externos_.atendimento.get()),
                                            static_cast<const IVendaLeitorJuncao *>(externos_.ordemPagamento.get())})
            if (!l->colunasFull().isEmpty())
                filhos({}, l->colunasFull(), l->juncaoFull(o.deleted),
                       {{l->colunaChave(), [l](VendaDto &v, const QVariantMap &row) { l->lerFull(v, row); }}}, {l->colunaChave()});
    }

    // Newest sale first, items by ascending creation; equal times keep the
    // order of the rows (NULL times as SQLite orders them).
    auto antesDe = [](const std::optional<QDateTime> &a, const std::optional<QDateTime> &b) {
        // A missing time comes before any other, and two missing ones are equal, which keeps this
        // a valid ordering for the sort.
        if (!a || !b) return !a && b;
        return *a < *b;
    };
    std::vector<VendaDto> &vendas = lidas.vendas;
    // The arguments are swapped to turn the order round: newest first, and sales without a time at
    // the end.
    std::stable_sort(vendas.begin(), vendas.end(),
                     [&](const VendaDto &a, const VendaDto &b) { return antesDe(b.base.dataHoraCriado, a.base.dataHoraCriado); });
    std::vector<VendaDto> out;
    for (auto &v : vendas) {
        // The caller's test sees a sale with its children read, but before its items are sorted
        // and its compositions have received their lines.
        if (o.test && !o.test(v)) continue;
        std::stable_sort(v.itens.begin(), v.itens.end(), [&](const VendaItemDto &a, const VendaItemDto &b) {
            return antesDe(a.base.dataHoraCriado, b.base.dataHoraCriado);
        });
        // Each composition gets its flavour lines, found by the composition's id.
        QHash<QString, VendaItemComposicaoDto *> composicoes;
        // The table keeps pointers into v.composicoes, which is not resized while they are in use;
        // they are gone before the sale is moved out. Clearing the lines first keeps any that
        // reading may have put there from appearing twice.
        for (auto &c : v.composicoes) {
            c.itens.clear();
            if (c.base && c.base->id) composicoes.insert(*c.base->id, &c);
        }
        // Runs after the items were sorted, so each composition has its lines in that order too.
        // The lines are copies: later changes to v.itens do not show in them. Lines without a
        // composition, or with one not read, stay only in the sale.
        if (!composicoes.isEmpty())
            for (const auto &i : v.itens)
                if (i.idVendaItemComposicao)
                    if (auto *c = composicoes.value(*i.idVendaItemComposicao)) c->itens.push_back(i);
        out.push_back(std::move(v));
    }
    return out;
}

// Given a transaction, it reads that transaction's own uncommitted rows. The result is the sale
// with its children, or nothing if no row passes the filters.
std::optional<VendaDto> VendaRepositoryLocal::getById(const std::optional<QString> &id, bool deleted, SqlExecutor *txn) const {
    // Stops here because a missing id would set no filter in getFull, which would then read every
    // sale.
    if (!id || id->isEmpty()) return std::nullopt;
    VendaConsulta o;
    o.id = id;
    o.deleted = deleted;
    o.txn = txn;
    auto lista = getFull(o);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

std::vector<VendaItemDto> VendaRepositoryLocal::getItensDeletados(const QString &idVenda) const {
    if (idVenda.isEmpty()) return {};
    // Most sales have none: the whole read only for those that do.
    if (SQFLiteHelper::getDb()
            ->query(QStringLiteral("SELECT 1 FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NOT NULL LIMIT 1"),
                    {idVenda})
            .isEmpty())
        return {};
    VendaConsulta o;
    o.id = idVenda;
    // Needed for the condition on the next line: otherwise getFull would add its own filter for
    // live items, and the two together match nothing. It also lets the lines of a deleted sale be
    // found.
    o.deleted = true;
    o.where = QStringLiteral("venda_item.data_hora_deletado IS NOT NULL");
    auto lista = getFull(o);
    if (lista.empty()) return {};
    return std::move(lista.front().itens);
}

// Marks as deleted the stored lines that the sale no longer has: with A, B and C stored and A and
// C in the sale, B is marked. A sale without lines loses all its stored ones, since NOT IN an
// empty list is true for every row.
void VendaRepositoryLocal::deletarItensAusentes(const VendaDto &venda, SqlExecutor &txn) const {
    if (!venda.base.id) return;
    QJsonArray nomeadas;
    // Lines without an id are left out. A null in the list would make NOT IN unknown for every
    // unnamed line, and none would be marked.
    for (const auto &i : venda.itens)
        if (i.base.id) nomeadas.append(*i.base.id);
    const QString agora = dateTimeToIso(QDateTime::currentDateTime());
    // One moment for the sale's own deletion and the lines it takes.
    const QString quando =
        venda.base.dataHoraDeletado ? dateTimeToIso(*venda.base.dataHoraDeletado) : agora;
    // Lines deleted earlier are not touched, so they keep their first deletion time. The ids
    // travel as one JSON text, which avoids the limit on bound parameters for long sales.
    txn.execute(QStringLiteral("UPDATE venda_item SET data_hora_deletado = ?, data_hora_ultima_alteracao = ? WHERE id_venda = ? "
                               "AND data_hora_deletado IS NULL AND id_venda_item NOT IN (SELECT value FROM json_each(?))"),
                {quando, agora, *venda.base.id, QString::fromUtf8(QJsonDocument(nomeadas).toJson(QJsonDocument::Compact))});
}
