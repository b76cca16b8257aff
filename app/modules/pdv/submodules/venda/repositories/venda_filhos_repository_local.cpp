#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_repository_local.h"

#include "app/modules/pdv/submodules/venda/repositories/venda_cursor.h"


#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/stack_trace.h"

#include <algorithm>
#include <cmath>

// ---- reading ----------------------------------------------------------------

std::optional<QString> VendaLinha::texto(const QString &c) const {
    const QVariant v = valor(c);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}
std::optional<double> VendaLinha::real(const QString &c) const {
    const QVariant v = valor(c);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}
std::optional<int> VendaLinha::inteiro(const QString &c) const {
    const QVariant v = valor(c);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return int(v.toLongLong());
}
std::optional<bool> VendaLinha::flagOpcional(const QString &c) const {
    const auto v = inteiro(c);
    if (!v) return std::nullopt;
    return *v == 1;
}
std::optional<QDateTime> VendaLinha::data(const QString &c) const {
    const auto t = texto(c);
    if (!t) return std::nullopt;
    return UltimaHoraLida::ler(*t);  // blank: none
}
BaseDtoFields VendaLinha::base(const QString &idColuna) const {
    BaseDtoFields f;
    const QVariant id = row_.value(idColuna);
    if (id.isValid() && !id.isNull()) f.id = id.toString();
    f.dataHoraCriado = data(QStringLiteral("data_hora_criado"));
    f.dataHoraDeletado = data(QStringLiteral("data_hora_deletado"));
    f.dataHoraUltimaAlteracao = data(QStringLiteral("data_hora_ultima_alteracao"));
    return f;
}

// ---- writing ----------------------------------------------------------------

namespace VendaColunas {
QVariant texto(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
QVariant real(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }
QVariant data(const std::optional<QDateTime> &v) { return v && v->isValid() ? QVariant(dateTimeToIso(*v)) : QVariant(); }
QVariantMap base(const QString &idColuna, const BaseDtoFields &f) {
    QVariantMap m;
    m.insert(idColuna, texto(f.id));
    m.insert(QStringLiteral("data_hora_criado"), data(f.dataHoraCriado));
    m.insert(QStringLiteral("data_hora_deletado"), data(f.dataHoraDeletado));
    m.insert(QStringLiteral("data_hora_ultima_alteracao"), data(f.dataHoraUltimaAlteracao));
    return m;
}
namespace {
// `comoSelect`: the values as a SELECT, for a condition to follow.
std::pair<QString, QVariantList> insertSql(const QString &tabela, const QVariantMap &map, bool comoSelect = false) {
    // One text grown in place: a sale's save builds one of these per row.
    QString sql;
    sql.reserve(tabela.size() + 32 + map.size() * 36);
    sql += QLatin1String("INSERT INTO ");
    sql += tabela;
    sql += QLatin1String(" (");
    QVariantList args;
    args.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!args.isEmpty()) sql += QLatin1String(", ");
        sql += it.key();
        args << it.value();
    }
    sql += comoSelect ? QLatin1String(") SELECT ") : QLatin1String(") VALUES (");
    for (qsizetype i = 0; i < args.size(); ++i) sql += i ? QLatin1String(", ?") : QLatin1String("?");
    if (!comoSelect) sql += QLatin1Char(')');
    return {sql, args};
}
}  // namespace

Batch::Statement inserirSeAusente(const QString &tabela, const QVariantMap &map, const QString &e, const QVariantList &eArgs) {
    auto [sql, args] = insertSql(tabela, map, true);
    const QString chave = QStringLiteral("id_") + tabela;
    sql += QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = ?)");
    args << map.value(chave);
    if (!e.isEmpty()) {
        sql += QStringLiteral(" AND ") + e;
        args += eArgs;
    }
    return {sql, args};
}

void inserir(SqlExecutor &exec, const QString &tabela, const QVariantMap &map) {
    const auto [sql, args] = insertSql(tabela, map);
    exec.execute(sql, args);
}
void inserirNoLote(Batch &batch, const QString &tabela, const QVariantMap &map) {
    auto [sql, args] = insertSql(tabela, map);
    batch.add(std::move(sql), std::move(args));
}
int atualizar(SqlExecutor &exec, const QString &tabela, const QVariantMap &map, const std::optional<QString> &id) {
    const QString chave = QStringLiteral("id_") + tabela;
    QStringList sets;
    QVariantList args;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The key is the row's own (the condition's): set again, it would make
        // SQLite look for the rows that refer to it (ON UPDATE CASCADE), a scan
        // of the whole child table for each row of a sale of thousands of lines.
        if (it.key() == chave) continue;
        sets << it.key() + QStringLiteral(" = ?");
        args << it.value();
    }
    args << texto(id);
    return exec.execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE ") + chave + QStringLiteral(" = ?"),
                        args);
}
bool existe(SqlExecutor &exec, const QString &tabela, const std::optional<QString> &id) {
    if (!id) return false;
    return !exec.query(QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE id_") + tabela + QStringLiteral(" = ?"),
                       {*id})
                .isEmpty();
}
QVariantMap deleteMap(const BaseDtoFields &f) {
    QVariantMap m;
    m.insert(QStringLiteral("data_hora_deletado"), dateTimeToIso(f.dataHoraDeletado.value_or(QDateTime::currentDateTime())));
    return m;
}
QString aliases(const QString &tabela, const QString &prefixo, const QStringList &colunas, const QString &sufixo) {
    QString out;
    for (const auto &c : colunas) out += QStringLiteral(", ") + tabela + QStringLiteral(".") + c + QStringLiteral(" AS ") + prefixo + c + sufixo;
    return out;
}

QStringList comTempos(const QStringList &colunas) {
    QStringList out = {QStringLiteral("data_hora_criado"), QStringLiteral("data_hora_deletado"),
                       QStringLiteral("data_hora_ultima_alteracao")};
    out << colunas;
    return out;
}
}  // namespace VendaColunas

using namespace VendaColunas;

namespace {

BaseDtoFields &baseDe(VendaItemDto &r) { return r.base; }
BaseDtoFields &baseDe(VendaFormaPagamentoDto &r) { return r.base; }
BaseDtoFields &baseDe(VendaItemComposicaoDto &r) {
    if (!r.base) r.base = BaseDtoFields{};
    return *r.base;
}
BaseDtoFields &baseDe(VendaItemComplementoItemDto &r) {
    if (!r.base) r.base = BaseDtoFields{};
    return *r.base;
}

template <class F>
auto protegido(const QString &tabela, const std::optional<QString> &id, Operacao op, F &&f) {
    try {
        return f();
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), tabela, id, op);
    }
}

// The generic child writes of one table, for the repositories below.
template <class Repo, class C>
QString inserirFilho(const Repo &repo, C &r, Transaction &txn) {
    BaseDtoFields &b = baseDe(r);
    b.generateInitialFields();
    repo.validate(r);
    try {
        inserir(txn, repo.getTableName(), repo.toMap(r));
    } catch (const DatabaseException &e) {
        b.dataHoraCriado.reset();
        SQFLiteHelper::throwable(e, captureStackTrace(), repo.getTableName(), b.id, Operacao::Insert);
    }
    return *b.id;
}

template <class Repo, class C>
QString atualizarFilho(const Repo &repo, C &r, Transaction &txn) {
    BaseDtoFields &b = baseDe(r);
    if (b.dataHoraDeletado) {
        protegido(repo.getTableName(), b.id, Operacao::Delete,
                  [&] { return atualizar(txn, repo.getTableName(), repo.generateDeleteMap(r), b.id); });
        return b.id.value_or(QString());
    }
    repo.validate(r);
    b.changeDataHoraUltimaAlteracao();
    protegido(repo.getTableName(), b.id, Operacao::Update,
              [&] { return atualizar(txn, repo.getTableName(), repo.toMap(r), b.id); });
    return b.id.value_or(QString());
}

// Discount and net rules shared by items and compositions.
void validarLinha(double percentual, double reais, double liquido, const std::optional<QString> &descricao) {
    const QString produto = QStringLiteral("Produto: ") + descricao.value_or(QString()) + QStringLiteral(".");
    if ((percentual > 0) != (reais > 0))
        throw AppException(QStringLiteral("O desconto em percentual e em reais devem ser informados.\n") + produto);
    if (percentual < 0 || percentual >= 100)
        throw AppException(QStringLiteral("O desconto percentual deve ser maior ou igual a zero e menor que cem. \n") + produto);
    if (reais < 0)
        throw AppException(
            QStringLiteral("O desconto em reais deve ser maior ou igual a zero e menor que o valor total do item.\n") + produto);
    if (!(liquido > 0) && !std::isnan(liquido))
        throw AppException(QStringLiteral("Valor total líquido do produto deve ser maior que zero.\n") + produto);
}

// The columns an item and a composition share, written and read by one piece.
template <class L>
void escreverLinha(QVariantMap &m, const L &r) {
    m.insert(QStringLiteral("id_venda"), texto(r.idVenda));
    m.insert(QStringLiteral("id_produto"), texto(r.idProduto));
    m.insert(QStringLiteral("descricao"), texto(r.descricao));
    m.insert(QStringLiteral("unidade"), texto(r.unidade));
    m.insert(QStringLiteral("casas_decimais_unidade"), r.casasDecimaisUnidade);
    m.insert(QStringLiteral("valor_unitario"), r.valorUnitario);
    m.insert(QStringLiteral("qtd"), r.qtd);
    m.insert(QStringLiteral("valor_total_bruto"), r.valorTotalBruto);
    m.insert(QStringLiteral("desconto_percentual"), r.descontoPercentual);
    m.insert(QStringLiteral("desconto_reais"), r.descontoReais);
    m.insert(QStringLiteral("valor_total_liquido"), r.valorTotalLiquido);
    m.insert(QStringLiteral("cancelado"), r.cancelado ? 1 : 0);
    m.insert(QStringLiteral("observacao"), texto(r.observacao));
    m.insert(QStringLiteral("id_config_ponto_impressao"), texto(r.idPontoImpressaoConfig));
}

// `l` reads the line's own (prefixed) columns; the sale key is unprefixed.
template <class L>
void lerLinha(L &r, const VendaLinha &l, const QVariantMap &row) {
    r.idVenda = VendaLinha(row).texto(QStringLiteral("id_venda"));
    r.idProduto = l.texto(QStringLiteral("id_produto"));
    r.descricao = l.texto(QStringLiteral("descricao"));
    r.unidade = l.texto(QStringLiteral("unidade"));
    r.casasDecimaisUnidade = l.inteiro(QStringLiteral("casas_decimais_unidade")).value_or(0);
    r.valorUnitario = l.realObrigatorio(QStringLiteral("valor_unitario"));
    r.qtd = l.realObrigatorio(QStringLiteral("qtd"));
    r.valorTotalBruto = l.realObrigatorio(QStringLiteral("valor_total_bruto"));
    r.descontoPercentual = l.realObrigatorio(QStringLiteral("desconto_percentual"));
    r.descontoReais = l.realObrigatorio(QStringLiteral("desconto_reais"));
    r.valorTotalLiquido = l.realObrigatorio(QStringLiteral("valor_total_liquido"));
    r.cancelado = l.flag(QStringLiteral("cancelado"));
    r.observacao = l.texto(QStringLiteral("observacao"));
    r.idPontoImpressaoConfig = l.texto(QStringLiteral("id_config_ponto_impressao"));
}

}  // namespace

// ---- the child-list operations ------------------------------------------------

template <class D, class C>
QString VendaFilhoTabela<D, C>::inserirRegistro(C &r, Transaction &txn) const {
    return inserirFilho(self(), r, txn);
}
template <class D, class C>
QString VendaFilhoTabela<D, C>::atualizarRegistro(C &r, Transaction &txn) const {
    return atualizarFilho(self(), r, txn);
}
template <class D, class C>
void VendaFilhoTabela<D, C>::validar(const VendaDto &venda, bool isCargaInicial) const {
    // getItens hands out the sale's own list; nothing is changed here.
    for (auto *r : self().getItens(const_cast<VendaDto &>(venda))) self().validate(*r, isCargaInicial);
}
template <class D, class C>
void VendaFilhoTabela<D, C>::saveChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) {
    for (auto *r : self().getItens(venda)) {
        r->setParentId(idVenda);
        baseDe(*r).id = self().inserirRegistro(*r, txn);
    }
}
template <class D, class C>
void VendaFilhoTabela<D, C>::updateChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) {
    for (auto *r : self().getItens(venda)) {
        r->setParentId(idVenda);
        BaseDtoFields &b = baseDe(*r);
        if (!b.dataHoraCriado || !existe(txn, self().getTableName(), b.id))
            b.id = self().inserirRegistro(*r, txn);
        else
            self().atualizarRegistro(*r, txn);
    }
}
template <class D, class C>
void VendaFilhoTabela<D, C>::deleteChildren(VendaDto &venda, Transaction &txn) {
    for (auto *r : self().getItens(venda)) {
        BaseDtoFields &b = baseDe(*r);
        if (!b.dataHoraCriado) continue;
        protegido(self().getTableName(), b.id, Operacao::Delete,
                  [&] { return atualizar(txn, self().getTableName(), self().generateDeleteMap(*r), b.id); });
    }
}
template <class D, class C>
void VendaFilhoTabela<D, C>::markChildrenDeleted(VendaDto &venda, const std::optional<QDateTime> &when) {
    for (auto *r : self().getItens(venda)) baseDe(*r).dataHoraDeletado = when;
}
template <class D, class C>
void VendaFilhoTabela<D, C>::saveChildrenInBatch(VendaDto &venda, const QString &idVenda, Batch &batch) {
    for (auto *r : self().getItens(venda)) {
        r->setParentId(idVenda);
        self().validate(*r, true);
        inserirNoLote(batch, self().getTableName(), self().toMap(*r));
    }
}
template <class D, class C>
void VendaFilhoTabela<D, C>::deleteAll() {
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM ") + self().getTableName());
}

// ---- add-ons ----------------------------------------------------------------

QVariantMap VendaItemComplementoItemRepositoryLocal::toMap(const VendaItemComplementoItemDto &r) const {
    QVariantMap m = base(QStringLiteral("id_venda_item_complemento_item"), r.base.value_or(BaseDtoFields{}));
    m.insert(QStringLiteral("id_venda_item"), texto(r.idVendaItem));
    m.insert(QStringLiteral("id_prod_complemento"), texto(r.idComplemento));
    m.insert(QStringLiteral("descricao"), r.descricao);
    m.insert(QStringLiteral("preco"), r.preco);
    m.insert(QStringLiteral("descricao_complemento"), texto(r.descricaoComplemento));
    m.insert(QStringLiteral("limite_minimo_complemento"), real(r.limiteMinimoComplemento));
    m.insert(QStringLiteral("limite_maximo_complemento"), real(r.limiteMaximoComplemento));
    return m;
}

VendaItemComplementoItemDto VendaItemComplementoItemRepositoryLocal::fromMap(const QVariantMap &row) const {
    const VendaLinha tempos(row, QStringLiteral("venda_item_complemento_item_"));
    const VendaLinha l(row);
    VendaItemComplementoItemDto r;
    r.base = tempos.base(QStringLiteral("id_venda_item_complemento_item"));
    r.idVendaItem = l.texto(QStringLiteral("id_venda_item"));
    r.idComplemento = l.texto(QStringLiteral("id_prod_complemento"));
    r.descricao = l.texto(QStringLiteral("descricao")).value_or(QString());
    r.preco = l.realObrigatorio(QStringLiteral("preco"));
    r.descricaoComplemento = l.texto(QStringLiteral("descricao_complemento"));
    r.limiteMinimoComplemento = l.real(QStringLiteral("limite_minimo_complemento"));
    r.limiteMaximoComplemento = l.real(QStringLiteral("limite_maximo_complemento"));
    return r;
}

std::vector<VendaItemComplementoItemDto *> VendaItemComplementoItemRepositoryLocal::getItens(VendaItemDto &item) const {
    std::vector<VendaItemComplementoItemDto *> out;
    for (auto &c : item.vendaItemComplementoItems) out.push_back(&c);
    return out;
}

QVariantMap VendaItemComplementoItemRepositoryLocal::generateDeleteMap(const VendaItemComplementoItemDto &r) const {
    return deleteMap(r.base.value_or(BaseDtoFields{}));
}

VendaItemComplementoItemDto &VendaItemComplementoItemRepositoryLocal::saveOrUpdateInTransaction(VendaItemComplementoItemDto &r,
                                                                                               Transaction &txn) const {
    BaseDtoFields &b = baseDe(r);
    // Any failure here is reported as an update of the add-on table.
    try {
        // An add-on never stored has no row to look for.
        if (b.dataHoraCriado && existe(txn, getTableName(), b.id)) {
            if (b.dataHoraDeletado) {
                atualizar(txn, getTableName(), generateDeleteMap(r), b.id);
            } else {
                b.changeDataHoraUltimaAlteracao();
                atualizar(txn, getTableName(), toMap(r), b.id);
            }
        } else {
            b.generateInitialFields();
            inserir(txn, getTableName(), toMap(r));
        }
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), b.id, Operacao::Update);
    }
    return r;
}

void VendaItemComplementoItemRepositoryLocal::saveInBatch(const std::vector<VendaItemComplementoItemDto *> &lista,
                                                          Batch &batch) const {
    for (auto *r : lista) inserirNoLote(batch, getTableName(), toMap(*r));
}

// ---- items --------------------------------------------------------------------

QVariantMap VendaItemRepositoryLocal::toMap(const VendaItemDto &r) const {
    QVariantMap m = base(QStringLiteral("id_venda_item"), r.base);
    escreverLinha(m, r);
    m.insert(QStringLiteral("id_venda_item_composicao"), texto(r.idVendaItemComposicao));
    m.insert(QStringLiteral("preco_custo_unitario"), real(r.precoCustoUnitario));
    m.insert(QStringLiteral("outros_custos_unitario"), real(r.outrosCustosUnitario));
    m.insert(QStringLiteral("margem"), real(r.margem));
    m.insert(QStringLiteral("valor_total_complementos"), real(r.valorTotalComplementos));
    m.insert(QStringLiteral("informado_desconto_percentual_ou_reais"), r.informadoDescontoPercentualOuReais.value_or(false) ? 1 : 0);
    m.insert(QStringLiteral("desconto_reais_operacao"), real(r.descontoReaisOperacao));
    m.insert(QStringLiteral("taxa_entrega_reais_operacao"), real(r.taxaEntregaReaisOperacao));
    m.insert(QStringLiteral("taxa_servico_reais_operacao"), real(r.taxaServicoReaisOperacao));
    m.insert(QStringLiteral("valor_total_operacao"), r.valorTotalOperacao);
    m.insert(QStringLiteral("id_operador"), r.operador ? QVariant(r.operador->id) : QVariant());
    m.insert(QStringLiteral("comissao_reais"), r.comissaoReais);
    m.insert(QStringLiteral("comissao_percentual"), r.comissaoPercentual);
    m.insert(QStringLiteral("id_pedido_menu_digital"), texto(r.idPedidoMenuDigital));
    m.insert(QStringLiteral("codigo_pedido_menu_digital"), texto(r.codigoPedidoMenuDigital));
    m.insert(QStringLiteral("codigo_pedido"), texto(r.codigoPedido));
    m.insert(QStringLiteral("data_hora_finalizado_kds"), data(r.dataHoraFinalizadoPreparoKds));
    m.insert(QStringLiteral("status_producao_kds"), r.statusProducaoKds ? QVariant(*r.statusProducaoKds) : QVariant());
    return m;
}

VendaItemDto VendaItemRepositoryLocal::fromMap(const QVariantMap &row) const {
    const VendaLinha l(row, QStringLiteral("venda_item_"));
    VendaItemDto r;
    r.base = l.base(QStringLiteral("id_venda_item"));
    lerLinha(r, l, row);
    r.idVendaItemComposicao = l.texto(QStringLiteral("id_venda_item_composicao"));
    r.precoCustoUnitario = l.real(QStringLiteral("preco_custo_unitario"));
    r.outrosCustosUnitario = l.real(QStringLiteral("outros_custos_unitario"));
    r.margem = l.real(QStringLiteral("margem"));
    r.valorTotalComplementos = l.real(QStringLiteral("valor_total_complementos"));
    r.informadoDescontoPercentualOuReais = l.flag(QStringLiteral("informado_desconto_percentual_ou_reais"));
    r.descontoReaisOperacao = l.real(QStringLiteral("desconto_reais_operacao"));
    r.taxaEntregaReaisOperacao = l.real(QStringLiteral("taxa_entrega_reais_operacao"));
    r.taxaServicoReaisOperacao = l.real(QStringLiteral("taxa_servico_reais_operacao"));
    r.valorTotalOperacao = l.realObrigatorio(QStringLiteral("valor_total_operacao"));
    if (const auto idOperador = l.texto(QStringLiteral("id_operador")))
        r.operador = VendaOperador{*idOperador, l.texto(QStringLiteral("nome_operador")).value_or(QString())};
    r.comissaoReais = l.realObrigatorio(QStringLiteral("comissao_reais"));
    r.comissaoPercentual = l.realObrigatorio(QStringLiteral("comissao_percentual"));
    r.idPedidoMenuDigital = l.texto(QStringLiteral("id_pedido_menu_digital"));
    r.codigoPedidoMenuDigital = l.texto(QStringLiteral("codigo_pedido_menu_digital"));
    r.codigoPedido = l.texto(QStringLiteral("codigo_pedido"));
    r.dataHoraFinalizadoPreparoKds = l.data(QStringLiteral("data_hora_finalizado_kds"));
    r.statusProducaoKds = l.inteiro(QStringLiteral("status_producao_kds"));
    return r;
}

std::vector<VendaItemDto *> VendaItemRepositoryLocal::getItens(VendaDto &venda) const {
    std::vector<VendaItemDto *> out;
    for (auto &i : venda.itens) out.push_back(&i);
    return out;
}

QVariantMap VendaItemRepositoryLocal::generateDeleteMap(const VendaItemDto &r) const {
    QVariantMap m = deleteMap(r.base);
    // Part of the deletion update: the stock trigger returns nothing for a cancelled item.
    m.insert(QStringLiteral("cancelado"), r.cancelado ? 1 : 0);
    return m;
}

void VendaItemRepositoryLocal::validate(const VendaItemDto &r, bool) const {
    validarLinha(r.descontoPercentual, r.descontoReais, r.valorTotalLiquido, r.descricao);
}

QString VendaItemRepositoryLocal::saveInTransaction(VendaItemDto &r, Transaction &txn) const {
    const QString id = inserirFilho(*this, r, txn);
    for (auto *c : complementos_.getItens(r)) {
        c->idVendaItem = id;
        complementos_.saveOrUpdateInTransaction(*c, txn);
    }
    return id;
}

QString VendaItemRepositoryLocal::updateInTransaction(VendaItemDto &r, Transaction &txn) const {
    const QString id = atualizarFilho(*this, r, txn);
    for (auto *c : complementos_.getItens(r)) {
        c->idVendaItem = r.base.id;
        complementos_.saveOrUpdateInTransaction(*c, txn);
    }
    return id.isEmpty() ? r.base.id.value_or(QString()) : id;
}

void VendaItemRepositoryLocal::saveInBatch(const std::vector<VendaItemDto *> &lista, Batch &batch) const {
    for (auto *r : lista) {
        validate(*r, true);
        inserirNoLote(batch, getTableName(), toMap(*r));
    }
    for (auto *r : lista) {
        for (auto *c : complementos_.getItens(*r)) c->idVendaItem = r->base.id;
        complementos_.saveInBatch(complementos_.getItens(*r), batch);
    }
}

void VendaItemRepositoryLocal::saveChildrenInBatch(VendaDto &venda, const QString &idVenda, Batch &batch) {
    for (auto &i : venda.itens) i.setParentId(idVenda);
    saveInBatch(getItens(venda), batch);
}

// ---- payment forms --------------------------------------------------------------

QVariantMap VendaFormaPagamentoRepositoryLocal::toMap(const VendaFormaPagamentoDto &r) const {
    QVariantMap m = base(QStringLiteral("id_venda_forma_pagamento"), r.base);
    m.insert(QStringLiteral("id_venda"), texto(r.idVenda));
    m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
    m.insert(QStringLiteral("forma_pagamento"), enumValor(r.formaPagamento));
    m.insert(QStringLiteral("pagamento_cancelado_pelo_usuario"), r.pagamentoCanceladoPeloUsuario ? 1 : 0);
    m.insert(QStringLiteral("valor"), r.valor);
    m.insert(QStringLiteral("valor_recebimento"), r.valorRecebimento);
    m.insert(QStringLiteral("valor_venda"), r.valorVenda);
    m.insert(QStringLiteral("vencimento"), data(r.vencimento));
    m.insert(QStringLiteral("bandeira_cartao"), r.bandeiraCartao ? QVariant(enumValor(*r.bandeiraCartao)) : QVariant());
    m.insert(QStringLiteral("nome_instituicao"), texto(r.nomeInstituicaoFinanceira));
    m.insert(QStringLiteral("cnpj_instituicao"), texto(r.cnpjInstituicaoFinanceira));
    m.insert(QStringLiteral("serial_ordem_pagamento_aplicativo"), texto(r.serialOrdemPagamentoAplicativo));
    m.insert(QStringLiteral("nome_ordem_pagamento_aplicativo"), texto(r.nomeOrdemPagamentoAplicativo));
    return m;
}

VendaFormaPagamentoDto VendaFormaPagamentoRepositoryLocal::fromMap(const QVariantMap &row) const {
    const VendaLinha l(row, QStringLiteral("venda_forma_pagamento_"));
    VendaFormaPagamentoDto r;
    r.base = l.base(QStringLiteral("id_venda_forma_pagamento"));
    r.idVenda = VendaLinha(row).texto(QStringLiteral("id_venda"));
    r.idDispositivo = l.texto(QStringLiteral("id_dispositivo")).value_or(QString());
    r.formaPagamento = enumGetByValue<EnumFormaPagamento>(l.inteiro(QStringLiteral("forma_pagamento")))
                           .value_or(EnumFormaPagamento::dinheiro);
    r.pagamentoCanceladoPeloUsuario = l.flag(QStringLiteral("pagamento_cancelado_pelo_usuario"));
    r.valor = l.realObrigatorio(QStringLiteral("valor"));
    r.valorRecebimento = l.realObrigatorio(QStringLiteral("valor_recebimento"));
    r.valorVenda = l.realObrigatorio(QStringLiteral("valor_venda"));
    r.vencimento = l.data(QStringLiteral("vencimento"));
    r.bandeiraCartao = enumGetByValue<EnumBandeiraCartao>(l.inteiro(QStringLiteral("bandeira_cartao")));
    r.nomeInstituicaoFinanceira = l.texto(QStringLiteral("nome_instituicao"));
    r.cnpjInstituicaoFinanceira = l.texto(QStringLiteral("cnpj_instituicao"));
    r.serialOrdemPagamentoAplicativo = l.texto(QStringLiteral("serial_ordem_pagamento_aplicativo"));
    r.nomeOrdemPagamentoAplicativo = l.texto(QStringLiteral("nome_ordem_pagamento_aplicativo"));
    r.fechadoEmCaixa = l.flag(QStringLiteral("fechado_em_caixa"));
    return r;
}

std::vector<VendaFormaPagamentoDto *> VendaFormaPagamentoRepositoryLocal::getItens(VendaDto &venda) const {
    std::vector<VendaFormaPagamentoDto *> out;
    for (auto &f : venda.pagamento.formasPagamento) out.push_back(&f);
    return out;
}

QVariantMap VendaFormaPagamentoRepositoryLocal::generateDeleteMap(const VendaFormaPagamentoDto &r) const {
    QVariantMap m = deleteMap(r.base);
    m.insert(QStringLiteral("pagamento_cancelado_pelo_usuario"), r.pagamentoCanceladoPeloUsuario ? 1 : 0);
    return m;
}

void VendaFormaPagamentoRepositoryLocal::validate(const VendaFormaPagamentoDto &r, bool) const {
    if (!(r.valor > 0) && !std::isnan(r.valor))
        throw AppException(QStringLiteral("O valor da forma de pagamento deve ser maior que zero."));
    if (r.idDispositivo.trimmed().isEmpty())
        throw AppException(QStringLiteral("O dispositivo não foi identificado na forma de pagamento."));
}

// ---- compositions ---------------------------------------------------------------

QVariantMap VendaItemComposicaoRepositoryLocal::toMap(const VendaItemComposicaoDto &r) const {
    QVariantMap m = base(QStringLiteral("id_venda_item_composicao"), r.base.value_or(BaseDtoFields{}));
    escreverLinha(m, r);
    m.insert(QStringLiteral("tipo_produto_composicao"), enumValor(r.tipoProdutoComposicao));
    return m;
}

VendaItemComposicaoDto VendaItemComposicaoRepositoryLocal::fromMap(const QVariantMap &row) const {
    const VendaLinha l(row, QStringLiteral("venda_item_composicao_"));
    VendaItemComposicaoDto r;
    r.base = l.base(QStringLiteral("id_venda_item_composicao"));
    lerLinha(r, l, row);
    const auto tipo = enumGetByValue<EnumTipoProdutoComposicao>(l.inteiro(QStringLiteral("tipo_produto_composicao")));
    if (!tipo) throw AppException(QStringLiteral("Tipo de composição desconhecido."));
    r.tipoProdutoComposicao = *tipo;
    return r;
}

std::vector<VendaItemComposicaoDto *> VendaItemComposicaoRepositoryLocal::getItens(VendaDto &venda) const {
    std::vector<VendaItemComposicaoDto *> out;
    for (auto &c : venda.composicoes) out.push_back(&c);
    return out;
}

QVariantMap VendaItemComposicaoRepositoryLocal::generateDeleteMap(const VendaItemComposicaoDto &r) const {
    return deleteMap(r.base.value_or(BaseDtoFields{}));
}

void VendaItemComposicaoRepositoryLocal::validate(const VendaItemComposicaoDto &r, bool) const {
    validarLinha(r.descontoPercentual, r.descontoReais, r.valorTotalLiquido, r.descricao);
}

template class VendaFilhoTabela<VendaItemRepositoryLocal, VendaItemDto>;
template class VendaFilhoTabela<VendaFormaPagamentoRepositoryLocal, VendaFormaPagamentoDto>;
template class VendaFilhoTabela<VendaItemComposicaoRepositoryLocal, VendaItemComposicaoDto>;
