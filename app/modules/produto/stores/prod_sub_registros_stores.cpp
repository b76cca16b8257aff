/*
 * Moves unit, group, subgroup and multi-flavour data between records and their editable stores,
 * and keeps dependent values in step while they change. The factories build stores from records,
 * with a group building one store for each of its subgroups, and toDto goes the opposite way.
 * Deleted subgroups are hidden from the live list but still written to the group's record, so the
 * deletion reaches whoever stores it.
 */
#include "app/modules/produto/stores/prod_sub_registros_stores.h"

#include "app/modules/produto/dtos/produto_dto.h"
#include "platform/observable/observable.h"

// With the switch untouched, going from 0 to 3 decimals turns it on and going back to 0 turns it
// off. Once the user has touched it, going from 3 to 2 leaves it alone.
void ProdUnidadeStore::setNumeroCasasDecimais(int n) {
    observable::Action batch;
    // Must come before the test below, because habilitarPesadaNoCaixa() reads this property.
    numeroCasasDecimais = n;
    if (!pesadaNoCaixaAlteradoPeloUsuario.value())
        pesadaNoCaixa = habilitarPesadaNoCaixa();
    else if (n == 0)
        pesadaNoCaixa = false;
}

// The mark that the user touched the switch is not part of the record, so a store built from it
// starts out following the decimals again.
ProdUnidadeDto ProdUnidadeStore::toDto() const {
    ProdUnidadeDto u;
    u.fields = base.toBaseDtoFields();
    u.descricao = descricao.value();
    u.numeroCasasDecimais = numeroCasasDecimais.value();
    u.pesadaNoCaixa = pesadaNoCaixa.value();
    return u;
}

QString ProdUnidadeStore::toString() const {
    return observable::Describe(QStringLiteral("ProdUnidadeStore"))
        .field(QStringLiteral("descricao"), descricao.value())
        .field(QStringLiteral("numeroCasasDecimais"), numeroCasasDecimais.value())
        .field(QStringLiteral("pesadaNoCaixa"), pesadaNoCaixa.value())
        .field(QStringLiteral("pesadaNoCaixaAlteradoPeloUsuario"), pesadaNoCaixaAlteradoPeloUsuario.value())
        .field(QStringLiteral("habilitarPesadaNoCaixa"), habilitarPesadaNoCaixa())
        .field(QStringLiteral("numeroCasasDecimaisDisplay"), numeroCasasDecimaisDisplay())
        .text();
}

std::shared_ptr<ProdUnidadeStore> ProdUnidadeStoreFactory::novo() {
    auto s = std::make_shared<ProdUnidadeStore>();
    // The property is an optional that starts empty; a new unit needs a definite false.
    s->pesadaNoCaixa = false;
    return s;
}

std::shared_ptr<ProdUnidadeStore> ProdUnidadeStoreFactory::fromDto(const ProdUnidadeDto &dto) {
    auto s = std::make_shared<ProdUnidadeStore>(BaseStoreFields::fromBaseDtoFields(dto.fields));
    s->descricao = dto.descricao;
    // Assigned directly instead of through setNumeroCasasDecimais, which would recompute the
    // switch: a unit stored with 3 decimals and the switch off must load that way.
    s->numeroCasasDecimais = dto.numeroCasasDecimais.value_or(0);
    s->pesadaNoCaixa = dto.pesadaNoCaixa.value_or(false);
    return s;
}

ProdSubgrupoDto ProdSubgrupoStore::toDto() {
    // Has to precede toBaseDtoFields() below, otherwise the record would leave without the mark.
    base.dataHoraDeletado = dataHoraDeletado.value();
    // Starts from the loaded record to keep the ids, then overwrites what the store edits.
    ProdSubgrupoDto s = ids;
    s.fields = base.toBaseDtoFields();
    s.descricao = descricao.value();
    // The copy taken from ids may still hold the complements as loaded; they are dropped so that
    // this record does not carry them.
    s.complementos.reset();
    return s;
}

std::shared_ptr<ProdSubgrupoStore> ProdSubgrupoStoreFactory::novo() { return std::make_shared<ProdSubgrupoStore>(); }

std::shared_ptr<ProdSubgrupoStore> ProdSubgrupoStoreFactory::fromDto(const ProdSubgrupoDto &dto) {
    auto s = std::make_shared<ProdSubgrupoStore>(BaseStoreFields::fromBaseDtoFields(dto.fields));
    s->ids = dto;
    s->descricao = dto.descricao;
    s->dataHoraDeletado = dto.fields.dataHoraDeletado;
    return s;
}

ProdGrupoStore::Subgrupos ProdGrupoStore::subgrupos() const {
    Subgrupos vivos;
    for (const auto &s : subgruposOriginal.value())
        if (!s->dataHoraDeletado.value()) vivos.append(s);
    return vivos;
}

// A live subgroup without a description still takes its place, as an empty entry between commas.
QString ProdGrupoStore::prodSubgruposDisplay() const {
    QStringList nomes;
    for (const auto &s : subgrupos()) nomes << s->descricao.value().value_or(QString());
    return nomes.join(QStringLiteral(", "));
}

ProdGrupoDto ProdGrupoStore::toDto() const {
    ProdGrupoDto g;
    g.fields = base.toBaseDtoFields();
    g.descricao = descricao.value();
    g.idProdGrupoIFood = idProdGrupoIFood;
    // Goes through the full list, not subgrupos(), so deleted ones are included. Although this
    // method is const, each s->toDto() writes to the base fields of its subgroup.
    for (const auto &s : subgruposOriginal.value()) g.prodSubgrupos.push_back(s->toDto());
    return g;
}

std::shared_ptr<ProdGrupoStore> ProdGrupoStoreFactory::novo() { return std::make_shared<ProdGrupoStore>(); }

std::shared_ptr<ProdGrupoStore> ProdGrupoStoreFactory::fromDto(const ProdGrupoDto &dto) {
    auto s = std::make_shared<ProdGrupoStore>(BaseStoreFields::fromBaseDtoFields(dto.fields));
    s->descricao = dto.descricao;
    s->idProdGrupoIFood = dto.idProdGrupoIFood;
    ProdGrupoStore::Subgrupos lista;
    for (const auto &sub : dto.prodSubgrupos) lista.append(ProdSubgrupoStoreFactory::fromDto(sub));
    s->subgruposOriginal = lista;
    return s;
}

ProdMultissaborStore::ProdMultissaborStore(QString id, std::vector<ProdComposicaoItemDto> itens, std::optional<int> limite,
                                           EnumFormaCalculoMultissabor forma) {
    idProduto = std::move(id);
    produtosComposicao = std::move(itens);
    limiteSabores = limite;
    // The switch is derived from the limit: 3 gives true, an absent limit gives false.
    limitarSabores = limite.has_value();
    formaCalculoMultissabor = forma;
}

void ProdMultissaborStore::setLimitarSabores(bool v) {
    observable::Action batch;
    limitarSabores = v;
    // Turning the switch on leaves the limit as it was, possibly empty, until setLimiteSabores
    // fills it.
    if (!v) limiteSabores = std::nullopt;
}

// The switch limitarSabores is not written; fromDto derives it again from limiteSabores.
ProdMultissaborDto ProdMultissaborStore::toDto() const {
    ProdMultissaborDto m;
    m.idProduto = idProduto.value();
    m.produtosComposicao = produtosComposicao.value();
    m.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    m.limiteSabores = limiteSabores.value();
    m.formaCalculoMultissabor = formaCalculoMultissabor.value();
    return m;
}

std::shared_ptr<ProdMultissaborStore> ProdMultissaborStore::fromDto(const std::optional<ProdMultissaborDto> &dto) {
    // A product without multi-flavour data yields a null pointer, which callers have to test for.
    if (!dto) return nullptr;
    return std::make_shared<ProdMultissaborStore>(dto->idProduto, dto->produtosComposicao, dto->limiteSabores,
                                                  dto->formaCalculoMultissabor);
}
