/*
 * Lists, searches, edits and deletes product groups and their subgroups, and queues the iFood
 * synchronisation that follows from a change. The two list controllers turn service results into
 * generic records and cast them back when sorting or filtering. The form controller edits a
 * ProdGrupoStore; saving or deleting runs the service call as one step and then a closing step
 * that queues, updates the list and calls aoConcluir. Subgroups are stored as part of their group,
 * so adding one from the list saves the whole group.
 */
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_controllers.h"

#include "app/modules/produto/components/lista_texto.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

namespace {
// Gives null for an empty pointer or another record type, so callers test the result. It borrows
// from r and must not be kept beyond it.
const ProdGrupoDto *grupoDe(const RecordPtr &r) { return dynamic_cast<const ProdGrupoDto *>(r.get()); }
const ProdSubgrupoDto *subgrupoDe(const RecordPtr &r) { return dynamic_cast<const ProdSubgrupoDto *>(r.get()); }
// Form used to compare descriptions: " Bebidas " and "BEBIDAS" are equal, while accents still
// count.
QString normal(const std::optional<QString> &t) { return t.value_or(QString()).toUpper().trimmed(); }
}  // namespace

Records ProdGrupoController::fetch() {
    Records out;
    for (auto &g : service_->getAll()) out << std::make_shared<ProdGrupoDto>(std::move(g));
    sort(out);
    return out;
}

void ProdGrupoController::sort(Records &all) {
    lista_texto::ordenar(all, [](const RecordPtr &r) { return grupoDe(r) ? grupoDe(r)->descricao : std::nullopt; });
}

Records ProdGrupoController::where(const Records &all, const QString &search) {
    return lista_texto::porPalavras(all, search, [](const RecordPtr &r, const QString &palavra) {
        const ProdGrupoDto *g = grupoDe(r);
        if (!g) return false;
        // The group's own description may match in part, but a subgroup has to equal the whole
        // word once its accents and capitals are removed: "Água" is found by "agua", whereas
        // "Sucos Naturais" is not found by "sucos".
        if (lista_texto::contem(g->descricao.value_or(QString()), palavra)) return true;
        const QString w = palavra.toLower();
        for (const auto &s : g->prodSubgrupos)
            if (ext::removerAcentos(s.descricao.value_or(QString())).toLower() == w) return true;
        return false;
    });
}

void ProdGrupoController::onTap(const RecordPtr &record) {
    // The page receives a copy of the group, so its edits do not alter the record shown in the
    // list.
    if (const ProdGrupoDto *g = grupoDe(record))
        modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), QVariant::fromValue(*g));
}

void ProdGrupoController::addItem() { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); }

Records ProdSubgrupoController::fetch() {
    Records out;
    // If the group is no longer found, the list is simply empty.
    if (const auto g = service_->getById(grupo_.fields.id))
        for (const auto &s : g->prodSubgrupos) out << std::make_shared<ProdSubgrupoDto>(s);
    return out;  // in the service's order until one is added
}

void ProdSubgrupoController::sort(Records &all) {
    lista_texto::ordenar(all, [](const RecordPtr &r) { return subgrupoDe(r) ? subgrupoDe(r)->descricao : std::nullopt; });
}

Records ProdSubgrupoController::where(const Records &all, const QString &search) {
    return lista_texto::porPalavras(all, search, [](const RecordPtr &r, const QString &palavra) {
        const ProdSubgrupoDto *s = subgrupoDe(r);
        return s && lista_texto::contem(s->descricao.value_or(QString()), palavra);
    });
}

// Two halves: gravar is const and only talks to the service, and aplicar then updates the held
// group. If the service throws, aplicar does not run.
ProdSubgrupoDto ProdSubgrupoController::saveOrUpdate(const ProdSubgrupoDto &subgrupo) { return aplicar(gravar(subgrupo), subgrupo); }

ProdGrupoDto ProdSubgrupoController::gravar(const ProdSubgrupoDto &subgrupo) const {
    ProdGrupoDto g = grupo_;  // the held group changes only when the store succeeds
    g.prodSubgrupos.push_back(subgrupo);
    return service_->saveOrUpdate(g);
}

ProdSubgrupoDto ProdSubgrupoController::aplicar(const ProdGrupoDto &salvo, const ProdSubgrupoDto &subgrupo) {
    grupo_ = salvo;
    // Looks the new subgroup up by description in the saved group, to return it with whatever the
    // service filled in. The first exact match is taken; without one the caller gets its own
    // record back.
    for (const auto &s : salvo.prodSubgrupos)
        if (s.descricao == subgrupo.descricao) return s;
    return subgrupo;
}

// Looks at live subgroups only, so the description of a deleted one can be used again.
bool ProdGrupoCadastroController::existeSubgrupo(const QString &descricao) const {
    for (const auto &s : grupo.value()->subgrupos())
        if (normal(s->descricao.value()) == normal(descricao)) return true;
    return false;
}

void ProdGrupoCadastroController::validaDescricaoSubgrupo(const QString &descricao) const {
    if (existeSubgrupo(descricao)) throw AppException(QStringLiteral("Já existe um subgrupo com esta descrição."));
}

void ProdGrupoCadastroController::adicionarSubgrupo(const std::shared_ptr<ProdSubgrupoStore> &subgrupo) {
    auto g = grupo.value();
    // Empty while the group itself has not been given an id.
    subgrupo->ids.idProdGrupo = g->base.id;
    auto lista = g->subgruposOriginal.value();
    lista << subgrupo;
    g->subgruposOriginal = lista;
}

void ProdGrupoCadastroController::removerSubgrupo(const std::shared_ptr<ProdSubgrupoStore> &subgrupo) {
    // Runs before anything is changed, so a refusal leaves the form as it was. A subgroup without
    // an id skips the query, as no stored product can refer to it by one.
    if (produtos_ && subgrupo->base.id && produtos_->existsProdutoAtivo(subgrupo->base.id))
        throw AppException(QStringLiteral("Não é permitido deletar um subgrupo em que há produtos vinculados."));
    auto g = grupo.value();
    auto lista = g->subgruposOriginal.value();
    // Marks instead of removing: toDto still sends the subgroup, and the service receives its
    // deletion with the group.
    for (auto &s : lista)
        if (s->base.id == subgrupo->base.id) s->setDataHoraDeletado(QDateTime::currentDateTime());
    g->subgruposOriginal = lista;  // tells the section to redraw
    formChanged = true;
}

bool ProdGrupoCadastroController::deveSincronizarGrupoComIFood(const ProdGrupoDto &g) const {
    // Needs both a creation date and an id. filaIFood dereferences the id after a true result, so
    // this test must stay ahead of the others.
    if (!g.fields.dataHoraCriado || !g.fields.id) return false;
    if (produtos_ && !produtos_->getAll(QueryOptions<ProdutoDto>()
                                             .withWhere(QStringLiteral("produto.id_prod_grupo = ? and produto.vendido_no_ifood = ? "
                                                                       "and produto.tipo_produto_composicao = ?"),
                                                        {*g.fields.id, 1, 1})
                                             .withDeleted())
                           .empty())
        return true;
    // Even with no matching product, a group that already has an iFood id is still synchronised.
    // Deleted products count in the query above as well.
    return !ext::isNullOrWhiteSpace(g.idProdGrupoIFood.value_or(QString()));
}

// Same rule as for the group, but the product query does not filter on the type of composition.
bool ProdGrupoCadastroController::deveSincronizarSubgrupoComIFood(const ProdSubgrupoDto &s) const {
    if (!s.fields.dataHoraCriado || !s.fields.id) return false;
    if (produtos_ && !produtos_->getAll(QueryOptions<ProdutoDto>()
                                             .withWhere(QStringLiteral("produto.id_prod_subgrupo = ? and produto.vendido_no_ifood = ?"),
                                                        {*s.fields.id, 1})
                                             .withDeleted())
                           .empty())
        return true;
    return !ext::isNullOrWhiteSpace(s.idProdSubgrupoIFood.value_or(QString()));
}

void ProdGrupoCadastroController::filaIFood(const ProdGrupoDto &g) {
    if (!ifood_) return;
    // The group is queued ahead of its subgroups.
    if (deveSincronizarGrupoComIFood(g)) ifood_->gerarSincronizacaoIFood(QStringLiteral("prod_grupo"), *g.fields.id);
    for (const auto &s : g.prodSubgrupos)
        if (deveSincronizarSubgrupoComIFood(s)) ifood_->gerarSincronizacaoIFood(QStringLiteral("prod_subgrupo"), *s.fields.id);
}

void ProdGrupoCadastroController::save() { gravacaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ProdGrupoCadastroController::gravacaoEmEtapas() {
    // Counts live subgroups, so a group whose subgroups have all been deleted is refused here,
    // before any step is built.
    if (grupo.value()->subgrupos().isEmpty()) throw AppException(QStringLiteral("Adicione pelo menos um subgrupo."));
    // The record is built now, so later edits in the form do not reach this save. The storing step
    // holds its own copy of service_ and does not use the controller, but the closing step
    // captures this, so the controller has to live until it has run.
    return gravacaoDe(
        grupo.value()->toDto(), [s = service_](const ProdGrupoDto &g) { return s->saveOrUpdate(g); },
        [this](ProdGrupoDto salvo) {
            // Must precede the erase below, because deleted subgroups need queueing too: of three
            // with one deleted, all three are examined here and two remain in the form.
            filaIFood(salvo);
            std::erase_if(salvo.prodSubgrupos, [](const ProdSubgrupoDto &s) { return s.fields.dataHoraDeletado.has_value(); });
            // Replaces the whole store with one built from the saved record, so pointers to the
            // earlier subgroup stores no longer refer to what the form shows.
            grupo = ProdGrupoStoreFactory::fromDto(salvo);
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<ProdGrupoDto>(salvo), false);
            formChanged = false;
            if (aoConcluir) aoConcluir();
        });
}

void ProdGrupoCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ProdGrupoCadastroController::exclusaoEmEtapas() {
    // Deletes the group as the form holds it, unsaved edits included, and the closing step works
    // on that same record.
    return exclusaoDe(
        grupo.value()->toDto(), [s = service_](const ProdGrupoDto &g) { s->deleteRecord(g); },
        [this](const ProdGrupoDto &g) {
            filaIFood(g);
            // The true tells the list that the record was deleted; save passes false at this
            // point.
            if (lista_) lista_->notifyOnDataChanged(std::make_shared<ProdGrupoDto>(g), true);
            if (aoConcluir) aoConcluir();
        });
}

QString ProdGrupoCadastroController::toString() const {
    return observable::Describe(QStringLiteral("ProdGrupoCadastroController"))
        .field(QStringLiteral("grupo"), grupo.value()->descricao.value())
        .field(QStringLiteral("formChanged"), formChanged)
        .field(QStringLiteral("isLoading"), loading.value())
        .field(QStringLiteral("canDelete"), canDelete())
        .text();
}
