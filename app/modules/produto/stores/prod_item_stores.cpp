/*
 * Converts product child records (barcodes, stock adjustments, platform prices, photos and
 * complements) between plain DTOs and the store objects that hold them for editing. fromDto fills
 * a store, and toDto builds a fresh DTO from its current values, with the id and timestamps
 * carried in a separate base block. Where a deletion date is kept both in the store and in that
 * block, the two have to agree by the time the DTO is built. Complements convert their items along
 * with themselves.
 */
#include "app/modules/produto/stores/prod_item_stores.h"

ProdCodBarrasStore::ProdCodBarrasStore(BaseStoreFields b, QString c, std::optional<QString> id) : base(std::move(b)) {
    codigoBarra = std::move(c);
    idProduto = std::move(id);
}

// Refills an existing store in place, where the price, photo and complement versions create a new
// one.
void ProdCodBarrasStore::fromDto(const ProdCodBarrasDto &dto) {
    base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    // The deletion date is held a second time beside the base block, and toDto takes this copy as
    // the valid one.
    dataHoraDeletado = dto.fields.dataHoraDeletado;
    codigoBarra = dto.codigoBarra;
    idProduto = dto.idProduto;
}

ProdCodBarrasDto ProdCodBarrasStore::toDto() {
    // Must run before toBaseDtoFields: the exported date comes from base, so a deletion set or
    // undone on the store would otherwise not reach the DTO. Because this writes to base, the
    // method is not const.
    base.dataHoraDeletado = dataHoraDeletado.value();
    ProdCodBarrasDto d;
    d.fields = base.toBaseDtoFields();
    d.codigoBarra = codigoBarra.value();
    d.idProduto = idProduto.value();
    return d;
}

// Overwrites the base block and all four adjustment values, so nothing from a previously loaded
// record remains in them.
void ProdAjusteEstoqueStore::fromDto(const ProdAjusteEstoqueDto &dto) {
    base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    idProduto = dto.idProduto;
    idDispositivo = dto.idDispositivo;
    qtdAjuste = dto.qtdAjuste;
    idEntrada = dto.idEntrada;
}

ProdAjusteEstoqueDto ProdAjusteEstoqueStore::toDto() const {
    ProdAjusteEstoqueDto d;
    d.fields = base.toBaseDtoFields();
    d.idProduto = idProduto.value();
    d.idDispositivo = idDispositivo.value();
    d.qtdAjuste = qtdAjuste.value();
    d.idEntrada = idEntrada;
    return d;
}

// A null base is replaced with a fresh one, which is what allows toDto to dereference base without
// a test.
ProdPrecoPlataformaStore::ProdPrecoPlataformaStore(std::shared_ptr<BaseStoreFields> b, std::optional<QString> id,
                                                   EnumPlataformaVenda plataforma, double preco)
    : base(b ? std::move(b) : std::make_shared<BaseStoreFields>()), idProduto(std::move(id)) {
    plataformaVenda = plataforma;
    precoVenda = preco;
}

std::shared_ptr<ProdPrecoPlataformaStore> ProdPrecoPlataformaStore::fromDto(const ProdPrecoPlataformaDto &dto) {
    return std::make_shared<ProdPrecoPlataformaStore>(std::make_shared<BaseStoreFields>(BaseStoreFields::fromBaseDtoFields(dto.fields)),
                                                      dto.idProduto, dto.plataformaVenda, dto.precoVenda);
}

ProdPrecoPlataformaDto ProdPrecoPlataformaStore::toDto() const {
    ProdPrecoPlataformaDto d;
    d.fields = base->toBaseDtoFields();
    d.plataformaVenda = plataformaVenda.value();
    d.precoVenda = precoVenda.value();
    d.idProduto = idProduto;
    return d;
}

// Platform and price are copied into the new store, but the base pointer is passed on as it is.
// Both stores then refer to the same id and timestamps, and a change made through one is seen
// through the other.
std::shared_ptr<ProdPrecoPlataformaStore> ProdPrecoPlataformaStore::clone() const {
    return std::make_shared<ProdPrecoPlataformaStore>(base, idProduto, plataformaVenda.value(), precoVenda.value());
}

ProdFotoStore::ProdFotoStore(BaseStoreFields b, QByteArray f, QString id, bool p) : base(std::move(b)) {
    foto = std::move(f);
    idProduto = std::move(id);
    principal = p;
}

// A DTO without image data yields an empty byte array, so toDto later returns a foto that is
// present but empty instead of absent.
std::shared_ptr<ProdFotoStore> ProdFotoStore::fromDto(const ProdFotoDto &dto) {
    auto s = std::make_shared<ProdFotoStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.foto.value_or(QByteArray()),
                                             dto.idProduto, dto.principal);
    // The constructor sets just the base block, photo, product id and main flag, so the separate
    // deletion date is filled in here.
    s->dataHoraDeletado = dto.fields.dataHoraDeletado;
    return s;
}

ProdFotoDto ProdFotoStore::toDto() const {
    ProdFotoDto d;
    d.fields = base.toBaseDtoFields();
    d.idProduto = idProduto.value();
    d.principal = principal.value();
    d.foto = foto.value();
    return d;
}

// Marks the photo as deleted without removing its data. The clock is read once so that both copies
// hold the same instant, and base must be set because toDto, being const, exports that copy
// without synchronising it first.
void ProdFotoStore::deletar() {
    const QDateTime agora = QDateTime::currentDateTime();
    dataHoraDeletado = agora;
    base.dataHoraDeletado = agora;
}

std::shared_ptr<ProdComplementoItemStore> ProdComplementoItemStore::fromDto(const ProdComplementoItemDto &dto) {
    auto s = std::make_shared<ProdComplementoItemStore>(BaseStoreFields::fromBaseDtoFields(dto.fields));
    s->idComplemento = dto.idComplemento;
    s->descricao = dto.descricao;
    s->preco = dto.preco;
    s->idProdComplementoItemIFood = dto.idProdComplementoItemIFood;
    return s;
}

ProdComplementoItemDto ProdComplementoItemStore::toDto() const {
    ProdComplementoItemDto d;
    d.fields = base.toBaseDtoFields();
    d.idComplemento = idComplemento;
    d.descricao = descricao.value();
    // The store may have no price, for instance while a field is blank, but the DTO gets a plain
    // number: no price is exported as 0.
    d.preco = preco.value().value_or(0);
    d.idProdComplementoItemIFood = idProdComplementoItemIFood.value();
    return d;
}

// Items are converted into a local list that is then assigned in one step, so the store's list
// goes from its initial state to complete without passing through partial contents.
std::shared_ptr<ProdComplementoStore> ProdComplementoStore::fromDto(const ProdComplementoDto &dto) {
    auto s = std::make_shared<ProdComplementoStore>(BaseStoreFields::fromBaseDtoFields(dto.fields));
    s->idProdSubgrupo = dto.idProdSubgrupo;
    s->nome = dto.nome;
    s->limiteMinimo = dto.limiteMinimo;
    s->limiteMaximo = dto.limiteMaximo;
    s->idProdComplementoIFood = dto.idProdComplementoIFood;
    s->tipoComplemento = dto.tipoComplemento;
    QList<std::shared_ptr<ProdComplementoItemStore>> itens;
    // Each item keeps the idComplemento of its own DTO; the parent's id is not copied into it.
    for (const auto &i : dto.itens) itens.append(ProdComplementoItemStore::fromDto(i));
    s->itens = itens;
    return s;
}

ProdComplementoDto ProdComplementoStore::toDto() const {
    ProdComplementoDto d;
    d.fields = base.toBaseDtoFields();
    d.idProdSubgrupo = idProdSubgrupo;
    d.nome = nome.value();
    d.limiteMinimo = limiteMinimo.value();
    d.limiteMaximo = limiteMaximo.value();
    d.idProdComplementoIFood = idProdComplementoIFood.value();
    d.tipoComplemento = tipoComplemento.value();
    // The order of the items is kept. Every pointer is dereferenced, so the list must not contain
    // a null entry.
    for (const auto &i : itens.value()) d.itens.push_back(i->toDto());
    return d;
}
