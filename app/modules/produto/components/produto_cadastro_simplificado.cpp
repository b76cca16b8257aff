/*
 * Holds the state of one quick product registration and saves it. Unit, group and subgroup start
 * from a base product or from defaults, and later change through picker pages whose answers arrive
 * in callbacks. The group and subgroup setters adjust each other so that the pair stays related.
 * Saving sends the product and then its photo to the cloud, writes the returned records locally in
 * one transaction, and finally tells the search list, if there is one.
 */
#include "app/modules/produto/components/produto_cadastro_simplificado.h"

#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QUuid>

namespace {
bool temDescricao(const std::optional<QString> &d) { return !ext::isNullOrWhiteSpace(d.value_or(QString())); }
}  // namespace

// The order matters: the subgroup fallback reads the group chosen just above. A group with exactly
// one subgroup selects it, while one with two or more leaves the subgroup as it was. The loading
// flag is lowered even if a service throws.
void ProdutoCadastroSimplificadoController::atribuirValoresBase(const ProdutoDto &base) {
    Carregando c(loadingForm);
    if (temDescricao(base.prodUnidade.descricao)) produto->setProdUnidade(base.prodUnidade);
    else if (const auto u = s_.unidade->getUnidadePadrao()) produto->setProdUnidade(*u);
    if (temDescricao(base.prodGrupo.descricao)) produto->prodGrupo = base.prodGrupo;
    else if (const auto g = s_.grupo->getGrupoPadrao()) produto->prodGrupo = *g;
    if (temDescricao(base.prodSubgrupo.descricao)) produto->prodSubgrupo = base.prodSubgrupo;
    else if (produto->prodGrupo.value().prodSubgrupos.size() == 1) produto->prodSubgrupo = produto->prodGrupo.value().prodSubgrupos.front();
    produto->origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
}

void ProdutoCadastroSimplificadoController::setGrupo(const ProdGrupoDto &g) {
    produto->prodGrupo = g;
    // A subgroup of another group can't stay. It is replaced by the new group's sole subgroup, or
    // by a blank one when there are none or several to choose from.
    if (produto->prodSubgrupo.value().idProdGrupo != g.fields.id)
        produto->prodSubgrupo = g.prodSubgrupos.size() == 1 ? g.prodSubgrupos.front() : ProdSubgrupoDto();
}

// Picking a subgroup of a different group brings that group along; if the group isn't found, the
// current one stays.
void ProdutoCadastroSimplificadoController::setSubgrupo(const ProdSubgrupoDto &s) {
    produto->prodSubgrupo = s;
    if (s.idProdGrupo != produto->prodGrupo.value().fields.id)
        if (const auto g = s_.grupo->getById(s.idProdGrupo)) produto->prodGrupo = *g;
}

void ProdutoCadastroSimplificadoController::setFoto(const QByteArray &bytes) {
    // Clearing first keeps the list at one photo. The product id may still be empty at this point;
    // save fills in the final one.
    fotos.clear();
    fotos << std::make_shared<ProdFotoStore>(BaseStoreFields(QUuid::createUuid().toString(QUuid::WithoutBraces)), bytes,
                                             produto->base.id.value_or(QString()), true);
}

ProdutoDto ProdutoCadastroSimplificadoController::save() {
    Carregando c(loading);
    // The product goes first because its answer carries the id that the photo needs. From here on
    // p is the cloud's record and not the form's.
    ProdutoDto p = s_.produto->saveOrUpdateCloud(produto->toDto());
    std::vector<ProdFotoDto> fs;
    for (const auto &f : fotos) {
        ProdFotoDto d = f->toDto();
        // The photo takes the id the cloud returned, and keeps its own if none came back.
        d.idProduto = p.fields.id.value_or(d.idProduto);
        fs.push_back(s_.foto->saveOrUpdateCloud(d));
    }
    auto db = SQFLiteHelper::getDb();
    p = db->transaction([&](Transaction &txn) {
        ProdutoDto salvo = s_.produto->saveOrUpdateInTransaction(p, txn);
        for (auto &f : fs) s_.foto->saveOrUpdateInTransaction(f, txn);
        return salvo;
    });
    // Reached once the transaction has returned, so a failed save announces nothing to the list.
    if (s_.lista) s_.lista->notifyOnDataChanged(std::make_shared<ProdutoDto>(p), false);
    return p;
}

void ProdutoCadastroSimplificadoController::selecionarUnidade(std::function<void()> done) {
    modular::Modular::to().push(route().module(QStringLiteral("prod_unidade")).page(QStringLiteral("buscar")).to(), {},
                                [this, done](const QVariant &r) {
                                    // An answer of another type, such as an empty one, leaves the
                                    // unit alone; done runs in both cases. The controller must
                                    // still be alive when the picker answers, since the callback
                                    // uses this.
                                    if (r.canConvert<ProdUnidadeDto>()) produto->setProdUnidade(r.value<ProdUnidadeDto>());
                                    if (done) done();
                                });
}

void ProdutoCadastroSimplificadoController::selecionarGrupo(std::function<void()> done) {
    modular::Modular::to().push(route().module(QStringLiteral("prod_grupo")).page(QStringLiteral("buscar")).to(), {},
                                [this, done](const QVariant &r) {
                                    // Goes through setGrupo so that a subgroup of the former group
                                    // is replaced as well.
                                    if (r.canConvert<ProdGrupoDto>()) setGrupo(r.value<ProdGrupoDto>());
                                    if (done) done();
                                });
}

void ProdutoCadastroSimplificadoController::selecionarSubgrupo(std::function<void()> done) {
    // The picker receives the current group and the group service, in this order.
    const QVariantList args{QVariant::fromValue(produto->prodGrupo.value()), QVariant::fromValue(s_.grupo)};
    modular::Modular::to().push(route().module(QStringLiteral("produto")).page(QStringLiteral("buscar_subgrupo")).to(), args,
                                [this, done](const QVariant &r) {
                                    if (r.canConvert<ProdSubgrupoDto>()) setSubgrupo(r.value<ProdSubgrupoDto>());
                                    if (done) done();
                                });
}

QString ProdutoCadastroSimplificadoController::toString() const {
    return observable::Describe(QStringLiteral("ProdutoCadastroSimplificadoController"))
        .field(QStringLiteral("produto"), produto->descricao.value())
        .field(QStringLiteral("loading"), loading.value())
        .field(QStringLiteral("loadingForm"), loadingForm.value())
        .text();
}
