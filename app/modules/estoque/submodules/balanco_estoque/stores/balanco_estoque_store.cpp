/*
 * Keeps a stock count in memory while it is edited, between the record it was loaded from and the
 * record it is turned back into. The factories build groups, lines and the count from records, and
 * the toDto methods lead back. Deleting a line only marks it: it stays in itens, where itensAtivos
 * and itensAgrupados skip it, while toDto and clone still carry it. The difference of a line is
 * computed on demand from its two quantities, so it follows an edit without being stored.
 */
#include "app/modules/estoque/submodules/balanco_estoque/stores/balanco_estoque_store.h"

#include "app/shared/extensions/quantidade_extensions.h"
#include "platform/observable/observable.h"

#include <QHash>

#include <algorithm>

// ---- group ---------------------------------------------------------------

GrupoBalancoEstoqueStore::GrupoBalancoEstoqueStore(QString i, QString d, bool s)
    : id(std::move(i)), descricao(std::move(d)), selecionado(s) {}

GrupoBalancoEstoquePtr GrupoBalancoEstoqueStore::clone() const {
    return std::make_shared<GrupoBalancoEstoqueStore>(id, descricao, selecionado.value());
}

ProdGrupoDto GrupoBalancoEstoqueStore::toProdGrupoDto() const {
    ProdGrupoDto g;
    // Clears whatever a newly built record carries, so that the key set next is the only base
    // field the picker receives.
    g.fields = BaseDtoFields();
    g.fields.id = id;
    g.descricao = descricao;
    return g;
}

QString GrupoBalancoEstoqueStore::toString() const {
    // The arg call with three strings fills the markers in one pass, so a description that itself
    // contains "%3" is left as typed.
    return QStringLiteral("id: %1\ndescricao: %2\nselecionado: %3")
        .arg(id, descricao, observable::valueText(selecionado.value()));
}

// The selection is not part of the record: toDto passes only the key and the description. A group
// therefore starts selected after each load, even if it was unselected when the record was made.
GrupoBalancoEstoquePtr GrupoBalancoEstoqueStoreFactory::fromDto(const GrupoBalancoEstoqueDto &dto) {
    return std::make_shared<GrupoBalancoEstoqueStore>(dto.id, dto.descricao, true);
}

// ---- item ----------------------------------------------------------------

BalancoEstoqueItemStore::BalancoEstoqueItemStore(BaseStoreFields b, QString idBalanco, std::shared_ptr<ProdutoStore> p,
                                                 double qtd, double anterior)
    : base(std::move(b)),
      idBalancoEstoque(std::move(idBalanco)),
      produto(p ? std::move(p) : std::shared_ptr<ProdutoStore>(ProdutoStore::novo())),
      qtdEstoque(qtd),
      estoqueAnterior(anterior) {
    // The deletion time is already set here, so this call only raises the flag and the stored time
    // stays.
    if (base.dataHoraDeletado) delete_();
}

void BalancoEstoqueItemStore::delete_() {
    deleted_ = true;
    // Deleting a line twice keeps the first time.
    if (!base.dataHoraDeletado) base.dataHoraDeletado = QDateTime::currentDateTime();
}

double BalancoEstoqueItemStore::quebraEstoque() const {
    // With 7 counted and 10 before the count the result is -3, a loss; 12 counted gives 2, a gain.
    return ext::quantidadeSemRuido(qtdEstoque.value() - estoqueAnterior.value(), casasUnidade());
}

// produto is read without a null check here, in clone and in toDto. The constructor replaces a
// null product with a new one; code that assigns the public field must keep it non-null. A unit
// without a number of decimals counts as whole units.
int BalancoEstoqueItemStore::casasUnidade() const { return produto->prodUnidade.value().numeroCasasDecimais.value_or(0); }

BalancoEstoqueItemPtr BalancoEstoqueItemStore::clone() const {
    // The copy gets its own product. The deletion flag is not passed along: the constructor raises
    // it again from the deletion time in the copied base.
    return std::make_shared<BalancoEstoqueItemStore>(base.clone(), idBalancoEstoque, std::shared_ptr<ProdutoStore>(produto->clone()),
                                                     qtdEstoque.value(), estoqueAnterior.value());
}

BalancoEstoqueItemDto BalancoEstoqueItemStore::toDto() const {
    BalancoEstoqueItemDto d;
    // The deletion reaches the record as the time inside base; the flag itself has no field there.
    d.fields = base.toBaseDtoFields();
    d.idBalancoEstoque = idBalancoEstoque;
    d.produto = produto->toDto();
    d.estoqueAnterior = estoqueAnterior.value();
    d.qtdEstoque = qtdEstoque.value();
    return d;
}

QString BalancoEstoqueItemStore::toString() const {
    QStringList l;
    l << QStringLiteral("base: ") + base.toString() << QStringLiteral("idBalancoEstoque: ") + idBalancoEstoque
      << QStringLiteral("produto: ") + produto->descricao.value()
      << QStringLiteral("qtdEstoque: ") + observable::valueText(qtdEstoque.value())
      << QStringLiteral("estoqueAnterior: ") + observable::valueText(estoqueAnterior.value())
      << QStringLiteral("quebraEstoque: ") + observable::valueText(quebraEstoque())
      << QStringLiteral("isDeleted: ") + observable::valueText(isDeleted());
    return l.join(QLatin1Char('\n'));
}

BalancoEstoqueItemPtr BalancoEstoqueItemStoreFactory::fromDto(const BalancoEstoqueItemDto &dto) {
    return std::make_shared<BalancoEstoqueItemStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.idBalancoEstoque,
                                                     std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(dto.produto)),
                                                     dto.qtdEstoque, dto.estoqueAnterior);
}

// ---- count ---------------------------------------------------------------

BalancoEstoqueStore::BalancoEstoqueStore(BaseStoreFields b, EnumStatusBalancoEstoque s, QList<BalancoEstoqueItemPtr> i,
                                         QList<GrupoBalancoEstoquePtr> g)
    : base(std::move(b)), status(s), itens(std::move(i)), grupos(std::move(g)) {}

// While no creation time is set, each call reads the clock again, so two calls can differ.
QDateTime BalancoEstoqueStore::dataCriacao() const { return base.dataHoraCriado.value_or(QDateTime::currentDateTime()); }

QString BalancoEstoqueStore::gruposDisplay() const {
    const auto lista = grupos.value();
    if (lista.isEmpty()) return BalancoEstoqueDto::todosGrupos();
    // Having groups with none selected gives an empty text, not the text for all groups. With A
    // and C selected and B not, the result is "A, C".
    QStringList d;
    for (const auto &g : lista)
        if (g->selecionado.value()) d << g->descricao;
    return d.join(QStringLiteral(", "));
}

QList<BalancoEstoqueItemPtr> BalancoEstoqueStore::itensAtivos() const {
    QList<BalancoEstoqueItemPtr> out;
    for (const auto &i : itens.value())
        if (!i->isDeleted()) out.append(i);
    return out;
}

QList<BalancoEstoqueItemPtr> BalancoEstoqueStore::itensAgrupados() const {
    QList<BalancoEstoqueItemPtr> out;
    // Maps a product key to the index of its merged line in out. Indexes stay valid while out
    // grows, which references to its elements would not.
    QHash<QString, qsizetype> posicao;
    for (const auto &i : itens.value()) {
        if (i->isDeleted()) continue;
        const QString id = i->produto->base.id.value_or(QString());
        auto it = posicao.constFind(id);
        if (it == posicao.constEnd()) {
            posicao.insert(id, out.size());
            // A copy is appended because the merge below changes its quantity; with the original
            // pointer the sum would end up in the edited line.
            out.append(i->clone());
        } else {
            // The merged line keeps the stock before the count of its first line.
            auto &entrada = out[*it];
            // Two lines of one product, counted 4 and 5 with 10 and 10 before the count, become
            // one line with 9 counted and 10 before, a difference of -1.
            entrada->setQtdEstoque(ext::quantidadeSemRuido(entrada->qtdEstoque.value() + i->qtdEstoque.value(), entrada->casasUnidade()));
        }
    }
    // Losses from the largest, then gains from the largest, then no difference.
    std::stable_sort(out.begin(), out.end(), [](const BalancoEstoqueItemPtr &a, const BalancoEstoqueItemPtr &b) {
        const double qa = a->quebraEstoque(), qb = b->quebraEstoque();
        // Losses are class 0, gains 1 and no difference 2. Differences of 3, -1, 0, -5 and 2 come
        // out as -5, -1, 3, 2, 0.
        const auto classe = [](double q) { return q < 0 ? 0 : (q > 0 ? 1 : 2); };
        if (classe(qa) != classe(qb)) return classe(qa) < classe(qb);
        if (qa < 0) return qa < qb;
        if (qa > 0) return qa > qb;
        // Two lines without difference are equal, and the comparison has to say false for equal
        // elements. The stable sort then leaves them in entry order.
        return false;
    });
    return out;
}

BalancoEstoqueDto BalancoEstoqueStore::toDto() const {
    BalancoEstoqueDto d;
    d.fields = base.toBaseDtoFields();
    d.status = status.value();
    // Deleted lines are written too; using itensAtivos here would lose the deletion on the way to
    // the record.
    for (const auto &i : itens.value()) d.itens.push_back(i->toDto());
    for (const auto &g : grupos.value()) d.grupos.push_back(g->toDto());
    return d;
}

std::unique_ptr<BalancoEstoqueStore> BalancoEstoqueStore::clone() const {
    // The lists hold shared pointers, so copying them alone would leave both counts editing the
    // same lines and groups.
    QList<BalancoEstoqueItemPtr> i;
    for (const auto &x : itens.value()) i.append(x->clone());
    QList<GrupoBalancoEstoquePtr> g;
    for (const auto &x : grupos.value()) g.append(x->clone());
    return std::make_unique<BalancoEstoqueStore>(base.clone(), status.value(), std::move(i), std::move(g));
}

void BalancoEstoqueStore::atualizarInstanciaByDto(const BalancoEstoqueDto &dto) {
    // Lives until the method returns, so the assignments to status, itens and grupos all fall
    // within one action.
    observable::Action lote;
    // base is not an observable property and announces nothing by itself. Setting it first means
    // that whoever reacts to the properties below already finds the new key and times.
    base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    status = dto.status;
    QList<BalancoEstoqueItemPtr> i;
    for (const auto &x : dto.itens) i.append(BalancoEstoqueItemStoreFactory::fromDto(x));
    // The lines are replaced by new objects, not updated. A line pointer taken before the reload
    // still works but no longer belongs to this count.
    itens = std::move(i);
    QList<GrupoBalancoEstoquePtr> g;
    for (const auto &x : dto.grupos) g.append(GrupoBalancoEstoqueStoreFactory::fromDto(x));
    grupos = std::move(g);
}

QString BalancoEstoqueStore::toString() const {
    QStringList itensTexto, gruposTexto, agrupadosTexto;
    for (const auto &i : itens.value()) itensTexto << i->toString();
    for (const auto &g : grupos.value()) gruposTexto << g->toString();
    // The merged view is recomputed here, so the text shows the raw lines, deleted ones included,
    // next to the grouped ones.
    for (const auto &i : itensAgrupados()) agrupadosTexto << i->toString();
    QStringList l;
    l << QStringLiteral("base: ") + base.toString()
      << QStringLiteral("status: ") + QString::fromStdString(enumTexto(status.value()))
      << QStringLiteral("itens: [") + itensTexto.join(QStringLiteral(", ")) + QLatin1Char(']')
      << QStringLiteral("grupos: [") + gruposTexto.join(QStringLiteral(", ")) + QLatin1Char(']')
      << QStringLiteral("dataCriacao: ") + dataCriacao().toString(Qt::ISODateWithMs)
      << QStringLiteral("gruposDisplay: ") + gruposDisplay()
      << QStringLiteral("itensAgrupados: [") + agrupadosTexto.join(QStringLiteral(", ")) + QLatin1Char(']');
    return l.join(QLatin1Char('\n'));
}

std::unique_ptr<BalancoEstoqueStore> BalancoEstoqueStoreFactory::novo() {
    return std::make_unique<BalancoEstoqueStore>(BaseStoreFields(), EnumStatusBalancoEstoque::pendente,
                                                 QList<BalancoEstoqueItemPtr>{}, QList<GrupoBalancoEstoquePtr>{});
}

std::unique_ptr<BalancoEstoqueStore> BalancoEstoqueStoreFactory::fromDto(const BalancoEstoqueDto &dto) {
    // The new count is only a shell: the reload replaces its base, status, lines and groups, so
    // loading and reloading follow one path.
    auto s = novo();
    s->atualizarInstanciaByDto(dto);
    return s;
}
