// Saving, cloning and deleting the product of the form.
#include "app/app_controller.h"
#include "app/modules/produto/pages/busca/produto_busca_controller.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QUuid>

#include <set>

namespace {
bool temTexto(const std::optional<QString> &t) { return t && !ext::isNullOrWhiteSpace(*t); }
// The comparison key for descriptions: " bebidas " and "BEBIDAS" give the same key, and a missing
// text equals an empty one.
QString chave(const std::optional<QString> &t) { return t.value_or(QString()).trimmed().toUpper(); }

// Finds the subgroup in a group read from storage. A creation time is required, since a row
// without one has not been written yet.
std::optional<ProdSubgrupoDto> subgrupoGravado(const ProdGrupoDto &g, const std::optional<QString> &descricao) {
    for (const auto &s : g.prodSubgrupos)
        if (!s.fields.isDeleted() && s.fields.dataHoraCriado && chave(s.descricao) == chave(descricao)) return s;
    return std::nullopt;
}

// A unit or group that the lookup created is written before the product, each
// on its own. After a failed save it is already stored: the retry links the
// product to the stored row instead of writing it again.
void garantirUnidadeEGrupo(ProdutoDto &p, ProdUnidadeService &unidades, ProdGrupoService &grupos) {
    // No creation time means not stored as far as this record knows. The id decides the rest: a
    // row found under it is linked, otherwise the unit is written now.
    if (!p.prodUnidade.fields.dataHoraCriado) {
        const auto gravada = p.prodUnidade.fields.id ? unidades.getById(p.prodUnidade.fields.id) : std::nullopt;
        p.prodUnidade = gravada ? *gravada : unidades.saveOrUpdate(p.prodUnidade);
    }
    const ProdSubgrupoDto subgrupo = p.prodSubgrupo;
    // The group is written only to carry a new subgroup that has a description. With a stored or
    // unnamed subgroup both are left as they are.
    if (subgrupo.fields.dataHoraCriado || !temTexto(subgrupo.descricao)) return;
    ProdGrupoDto grupo = p.prodGrupo;
    const auto gravado = grupo.fields.id ? grupos.getById(grupo.fields.id) : std::nullopt;
    if (gravado)
        if (const auto s = subgrupoGravado(*gravado, subgrupo.descricao)) {
            p.prodGrupo = *gravado;
            p.prodSubgrupo = *s;
            return;
        }
    // The group is stored but lacks this subgroup. Taking over the stored row's base fields makes
    // the save an update of that row, while the subgroup list stays the one from the form.
    if (gravado) grupo.fields = gravado->fields;
    const ProdGrupoDto salvo = grupos.saveOrUpdate(grupo);
    p.prodGrupo = salvo;
    ProdSubgrupoDto escolhido;
    // The product must point to the subgroup as the save returned it, so it is picked from the
    // returned group by its description.
    for (const auto &s : salvo.prodSubgrupos)
        if (!s.fields.isDeleted() && s.descricao == subgrupo.descricao) {
            escolhido = s;
            break;
        }
    p.prodSubgrupo = escolhido;
}

// What the cloud part of a save takes and gives back.
struct GravacaoProduto {
    // Starts as the form's record and is replaced by what the cloud and then the local write
    // return, so later steps see the ids and times they filled in.
    ProdutoDto registro;
    // The id before the save, used when the returned record has none.
    QString idOriginal;
    // Flavours stored before this save; filled only if the product was opened as multi-flavour.
    std::vector<ProdComposicaoItemDto> salvos;
    // Multi-flavour products that use this one as a flavour; their subgroups are queued for iFood.
    std::vector<ProdutoDto> contendo;
    std::vector<ProdFotoDto> fotos;
    std::optional<ProdAjusteEstoqueDto> ajuste;
    std::vector<ProdComplementoDto> comps;
    // Flavour rows to write locally, both the new ones and those marked as deleted.
    std::vector<ProdComposicaoItemDto> sabores;
    bool multissabor = false;
    // Turns true on the last line of the cloud part, so false means that part did not finish.
    bool naNuvem = false;
};
}  // namespace

ProdutoDto ProdutoCadastroController::salvar() {
    // The record comes back through this shared slot because the second step, which fills it,
    // returns nothing.
    auto salvo = std::make_shared<ProdutoDto>();
    gravacaoDoProduto(salvo).executarAqui();
    return *salvo;
}

// Three phases. The code up to the first `catch` runs at once: it checks the form and copies the
// stores into `g`. `naRede` then sends those copies to the cloud, and `depois` writes the local
// rows and refreshes the form. `g` is shared by both steps, so it outlives this call.
GravacaoEmEtapas ProdutoCadastroController::gravacaoDoProduto(std::shared_ptr<ProdutoDto> salvo) {
    const std::shared_ptr<ProdutoStore> atual = produto.value();
    // Taken before the steps below change the product, such as clearing its tax situation, so a
    // failure can put back exactly what the user had entered.
    const std::shared_ptr<ProdutoStore> snapshot = atual->clone();
    auto g = std::make_shared<GravacaoProduto>();
    try {
        {
            // A platform price of this visit that does not use its own price is not kept.
            auto lista = atual->precosPlataformas.value();
            const auto ids = precosDiferentes.value();
            // Only prices never stored are dropped. One that already has a creation time stays in
            // the list even when its own price is switched off.
            std::erase_if(lista, [&](const ProdPrecoPlataformaDto &r) {
                return !r.fields.dataHoraCriado && !ids.contains(r.fields.id.value_or(QString()));
            });
            atual->precosPlataformas = lista;
        }
        if (atual->base.dataHoraDeletado) throw AppException(QStringLiteral("Não é possível editar um produto deletado"));
        if (atual->tipoProdutoComposicao.value() == EnumTipoProdutoComposicao::multissabor &&
            (!atual->multissabor.value() || atual->multissabor.value()->produtosComposicao.empty()))
            throw AppException(QStringLiteral("Informe pelo menos um produto para o multissabor."));
        // A product that follows the defaults keeps no tax situation of its own.
        if (icmsConfigPadrao.value()) {
            atual->sitTribIcms = std::nullopt;
            atual->pRedBcEfetIcms = 0.0;
            atual->pAliqEfetIcms = 0.0;
        }
        if (pisCofinsConfigPadrao.value()) atual->sitTribPisCofins = std::nullopt;

        // A save carries at most one adjustment, replacing any in the list. When the difference is
        // back to 0 but an adjustment is already listed, it is rewritten with 0 instead of keeping
        // the old quantity.
        const double valorAjuste = atual->valorAjusteEstoque();
        if (valorAjuste != 0 || !atual->ajustesEstoques.value().empty()) {
            ajusteEstoque.setQtdAjuste(valorAjuste);
            atual->ajustesEstoques = std::vector<ProdAjusteEstoqueDto>{ajusteEstoque.toDto()};
        }

        ProdutoDto &registro = g->registro;
        registro = atual->toDto();
        // The complements being edited live in the controller, not in the product store, so the
        // record takes them from there.
        registro.complementos.clear();
        for (const auto &c : complementos.value()) registro.complementos.push_back(c->toDto());
        g->idOriginal = registro.fields.id.value_or(QString());

        // `produtoDto` is asked, not the form's current type: a product changed from multi-flavour
        // to normal still needs its stored flavours here, so that they can be marked as deleted.
        if (produtoDto && produtoDto->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor)
            g->salvos = composicaoItemService_->getByProdutoComposicao(g->idOriginal);
        // A normal product may be a flavour of others. The composites that contain it are looked
        // up now, and their subgroups are queued in the local transaction.
        if (registro.tipoProdutoComposicao == EnumTipoProdutoComposicao::normal) {
            QStringList compostos;
            for (const auto &u : composicaoItemService_->getByProdutoItemComposicao(g->idOriginal))
                if (u.idProdutoComposto) compostos << *u.idProdutoComposto;
            if (!compostos.isEmpty()) g->contendo = produtoService_->getMultissaboresIFood(compostos);
        }
        for (const auto &f : fotos.value()->fotos.value()) g->fotos.push_back(f->toDto());
    } catch (...) {
        // Only the product was changed so far, so the current photos go back with the snapshot.
        trocarProduto(snapshot, fotos.value());
        throw;
    }

    // Every record goes to the cloud first (nothing while sync is off), from a
    // worker; the local rows are then written together, so a refusal stores
    // nothing but a new unit or group written before.
    auto naRede = [g, produtos = produtoService_, ajustes = ajusteEstoqueService_, fotosS = fotoService_,
                   complementosS = complementoService_, composicao = composicaoItemService_, unidades = unidadeService_,
                   grupos = grupoService_] {
        // The lambda captures `g` and the services but not the controller, so a worker running it
        // touches no observable state of the form.
        ProdutoDto &registro = g->registro;
        // Comes before the product, which has to carry the final unit, group and subgroup when it
        // is sent.
        garantirUnidadeEGrupo(registro, *unidades, *grupos);
        registro = produtos->saveOrUpdateCloud(registro);
        const QString idProduto = registro.fields.id.value_or(g->idOriginal);

        if (!registro.ajustesEstoques.empty()) {
            // The list holds at most the one adjustment put there in the preparation, so the first
            // entry is the whole of it. The product id is set from the cloud's answer.
            g->ajuste = registro.ajustesEstoques.front();
            g->ajuste->idProduto = idProduto;
            g->ajuste = ajustes->saveOrUpdateCloud(*g->ajuste);
        }
        for (auto &d : g->fotos) {
            d.idProduto = idProduto;
            d = fotosS->saveOrUpdateCloud(d);
        }
        for (const auto &c : registro.complementos) g->comps.push_back(complementosS->saveOrUpdateCloud(c));

        const QDateTime agora = QDateTime::currentDateTime();
        g->multissabor = registro.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor;
        if (g->multissabor && registro.multissabor) {
            const auto &itens = registro.multissabor->produtosComposicao;
            for (auto item : itens) {
                // Flavours are matched by the product they point to, not by row id. With A and B
                // stored and B and C in the form, C is sent as new, B is skipped and A is marked
                // as deleted below.
                const bool jaGravado = std::any_of(g->salvos.begin(), g->salvos.end(), [&](const ProdComposicaoItemDto &s) {
                    return s.idProdutoItem() == item.idProdutoItem();
                });
                if (jaGravado) continue;
                item.idProdutoComposto = idProduto;
                g->sabores.push_back(composicao->saveOrUpdateCloud(item));
            }
            if (!g->salvos.empty())
                for (auto r : ProdComposicaoItemService::itensDaComposicaoParaRemover(itens, g->salvos)) {
                    r.fields.dataHoraDeletado = agora;
                    g->sabores.push_back(composicao->saveOrUpdateCloud(r));
                }
        } else {
            // The product is no longer multi-flavour, so each flavour stored before is marked as
            // deleted. For a product that never had any, the list is empty and nothing is sent.
            for (auto r : g->salvos) {
                r.fields.dataHoraDeletado = agora;
                g->sabores.push_back(composicao->saveOrUpdateCloud(r));
            }
        }
        // Must stay the last statement: an exception in any call above leaves it false, and
        // `depois` then restores the form instead of writing local rows.
        g->naNuvem = true;
    };

    auto depois = [this, g, snapshot, salvo] {
        // The cloud part stopped early, so nothing is written here and the form gets the snapshot
        // back.
        if (!g->naNuvem) {
            trocarProduto(snapshot, fotos.value());
            return;
        }
        try {
            ProdutoDto &registro = g->registro;
            const QString idProduto = registro.fields.id.value_or(g->idOriginal);
            // Queues an iFood synchronization inside the same transaction, so a rollback drops the
            // queue entry along with the rows. Missing or blank ids are skipped.
            auto fila = [this](const QString &entidade, const std::optional<QString> &id, Transaction &txn) {
                if (appController_ && temTexto(id)) appController_->gerarSincronizacaoIFood(entidade, *id, &txn);
            };
            auto db = SQFLiteHelper::getDb();
            db->transaction([&](Transaction &txn) {
                // The product row goes first, since the adjustment, the photos and the flavours
                // refer to its id. An exception in any of these writes undoes them all.
                registro = produtoService_->saveOrUpdateInTransaction(registro, txn);
                if (g->ajuste) ajusteEstoqueService_->saveOrUpdateInTransaction(*g->ajuste, txn);
                for (auto &f : g->fotos) f = fotoService_->saveOrUpdateInTransaction(f, txn);
                for (auto &c : g->comps) c = complementoService_->saveOrUpdateInTransaction(c, txn);
                if (temTexto(registro.prodSubgrupo.idProdSubgrupoIFood))
                    fila(QStringLiteral("prod_subgrupo"), registro.prodSubgrupo.fields.id, txn);
                for (const auto &s : g->sabores) composicaoItemService_->saveOrUpdateInTransaction(s, txn);
                if (!g->multissabor) {
                    // `salvos` is filled only for a product opened as multi-flavour, so this is
                    // one that has just become another type while on sale at iFood.
                    if (!g->salvos.empty() && registro.vendidoNoIFood)
                        fila(QStringLiteral("prod_subgrupo"), registro.prodSubgrupo.fields.id, txn);
                    // Queues each subgroup once: if three composites share a subgroup, only the
                    // first `insert` succeeds and one entry is written.
                    std::set<QString> subgrupos;
                    for (const auto &c : g->contendo)
                        if (const auto id = c.prodSubgrupo.fields.id; id && subgrupos.insert(*id).second)
                            fila(QStringLiteral("prod_subgrupo"), id, txn);
                    // Either condition is enough. A product taken off sale but still holding an
                    // iFood id is queued too, so the change reaches the platform.
                    if (snapshot->vendidoNoIFood.value() || temTexto(snapshot->idProdutoIFood.value()))
                        fila(QStringLiteral("produto"), registro.fields.id, txn);
                }
            });

            // From here on the rows are committed. The form is rebuilt from the stored records, so
            // another save sees their creation times and treats them as existing.
            Complementos novos;
            for (const auto &c : g->comps) novos << ProdComplementoStore::fromDto(c);
            complementos = novos;
            // Prices marked as deleted had to be in the record for the write above; they are
            // removed only now, before it goes to the form and the listeners. Deleted photos are
            // left out below for the same reason.
            std::erase_if(registro.precosPlataforma, [](const ProdPrecoPlataformaDto &r) { return r.fields.isDeleted(); });
            std::shared_ptr<ProdutoStore> gravado = ProdutoStore::fromDto(registro);
            auto fotosGravadas = std::make_shared<FotosProdutoCadastro>(idProduto);
            FotosProdutoCadastro::Fotos lista;
            for (const auto &f : g->fotos)
                if (!f.fields.isDeleted()) lista << ProdFotoStore::fromDto(f);
            fotosGravadas->fotos = lista;
            trocarProduto(std::move(gravado), std::move(fotosGravadas));
            if (salvo) *salvo = registro;
            if (onDataChangedController_)
                onDataChangedController_->notifyOnDataChanged(std::make_shared<ProdutoDto>(registro), false);
            // Called last because it closes the page: by then the form, the returned record and
            // the list are up to date.
            if (aoSalvar) aoSalvar(registro);
        } catch (...) {
            // A failed local write ends like a failed cloud part, with the snapshot back in the
            // form, but here the exception goes on to the caller.
            trocarProduto(snapshot, fotos.value());
            throw;
        }
    };
    return {std::move(naRede), std::move(depois)};
}

void ProdutoCadastroController::clonarProduto(std::function<void(std::exception_ptr)> done) {
    QVariantMap args{{QStringLiteral("visibilityFloatActionButton"), false}};
    // When the form was opened from the product list, the search page gets a clone of that list's
    // controller. With another controller, or none, the cast gives null and the argument is left
    // out.
    if (auto lista = std::dynamic_pointer_cast<ProdutoBuscaController>(onDataChangedController_))
        args.insert(QStringLiteral("controller"), QVariant::fromValue(lista->clone()));
    modular::Modular::to().push(route().module(QStringLiteral("produto")).page(QStringLiteral("buscar")).to(), args,
                                [this, done](const QVariant &r) {
                                    // Runs when the search page closes, long after `clonarProduto`
                                    // has returned, so an exception could not reach its caller. It
                                    // is handed to `done` instead, where a null pointer means
                                    // success. Closing without a choice counts as no product.
                                    std::exception_ptr erro;
                                    try {
                                        clonarDe(r.canConvert<ProdutoDto>() ? std::optional<ProdutoDto>(r.value<ProdutoDto>())
                                                                            : std::nullopt);
                                    } catch (...) {
                                        erro = std::current_exception();
                                    }
                                    if (done) done(erro);
                                });
}

void ProdutoCadastroController::clonarDe(const std::optional<ProdutoDto> &escolhido) {
    if (!escolhido) throw AppException(QStringLiteral("Nenhum produto selecionado para clonar."));
    ProdutoDto origem = *escolhido;
    const QString idOrigem = origem.fields.id.value_or(QString());
    // The flavours are read from storage by the source's id, replacing whatever list the chosen
    // record came with.
    if (origem.multissabor) origem.multissabor->produtosComposicao = composicaoItemService_->getByProdutoComposicao(idOrigem);
    const auto fotosOrigem = fotoService_->getAllByIdProduto(idOrigem);

    ProdutoDto n = origem;
    // Fresh base fields drop the creation time along with the id, so the clone is saved as a new
    // product and not as an update of the source.
    n.fields = BaseDtoFields();
    n.fields.id = generateUuidV1();
    const QString id = *n.fields.id;
    // Barcodes, product code and iFood id identify the source and are not copied; a copied barcode
    // would be refused as a duplicate.
    n.codigosBarras.clear();
    n.ajustesEstoques.clear();
    n.codigoProduto.reset();
    n.idProdutoIFood.reset();
    // Works together with the assignment after `fromDto`. With 30 in stock at the source, the
    // store loads 0 and is then set to 30, so the difference to adjust is 30. Copying 30 here
    // would leave no difference to write.
    n.qtdEstoque = 0;
    // The copied code would always collide with the original's; the table
    // gives the clone a code of its own when the flag is on.
    n.codigoProdutoBalancaEtiquetadora.reset();
    // Each flavour keeps the product it points to but becomes a new row of the clone. Keeping the
    // old row ids would make the save move the source's flavours.
    if (n.multissabor) {
        n.multissabor->idProduto = id;
        for (auto &item : n.multissabor->produtosComposicao) {
            item.fields = BaseDtoFields();
            item.fields.id = generateUuidV1();
            item.idProdutoComposto = id;
            item.idToppingPizzaIFood.reset();
        }
    }
    QSet<QString> diferentes;
    n.precosPlataforma.clear();
    for (const auto &preco : origem.precosPlataforma) {
        ProdPrecoPlataformaDto novo;
        novo.fields.id = generateUuidV1();
        novo.idProduto = id;
        novo.plataformaVenda = preco.plataformaVenda;
        novo.precoVenda = preco.precoVenda;
        n.precosPlataforma.push_back(novo);
        // The new prices have no creation time, and the save drops such prices unless their id is
        // in this set. Without this line the clone would lose its platform prices.
        diferentes.insert(*novo.fields.id);
        precoTexto(preco.plataformaVenda) = ext::moneyWithoutSymbol(preco.precoVenda);
    }

    std::shared_ptr<ProdutoStore> s = ProdutoStore::fromDto(n);
    // The adjustment is a member of the controller and outlives the product swap, so it has to be
    // pointed at the clone by hand.
    ajusteEstoque.setIdProduto(id);
    // Stock as loaded 0: the first save writes the whole stock as one adjustment.
    s->qtdEstoque = origem.qtdEstoque;
    s->numeroCasasDecimaisEstoque = origem.numeroCasasDecimaisEstoque();

    auto f = std::make_shared<FotosProdutoCadastro>(id);
    FotosProdutoCadastro::Fotos lista;
    // Photos are copied with their content under new ids, so later changes to the clone's photos
    // leave the source's rows alone.
    for (const auto &foto : fotosOrigem)
        lista << std::make_shared<ProdFotoStore>(BaseStoreFields(generateUuidV1()), foto.foto.value_or(QByteArray()), id,
                                                 foto.principal);
    f->fotos = lista;
    if (!lista.isEmpty()) atribuirIndexFotoPrincipal(*f);

    precosDiferentes = diferentes;
    trocarProduto(s, f);
    // Complements are loaded by subgroup, which the clone shares with its source. They are not
    // copied as new rows.
    recarregarComplementos(origem.prodSubgrupo.fields.id, true);
    limitarSabores = n.multissabor && n.multissabor->limiteSabores.has_value();
    // A source without a tax situation of its own follows the defaults. This mirrors the save,
    // which clears the situation when the switch is on.
    setIcmsConfigPadrao(!s->sitTribIcms.value().has_value());
    setPisCofinsConfigPadrao(!s->sitTribPisCofins.value().has_value());
    setJaFoiClonado();
}

void ProdutoCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ProdutoCadastroController::exclusaoEmEtapas() {
    auto p = produto.value();
    // Has to run before `toDto`, so that the record handed to the deletion no longer holds the
    // label-scale code.
    removerCodigoProdutoBalancaEtiquetadora(*p);
    return exclusaoDe(
        p->toDto(), [s = produtoService_](const ProdutoDto &registro) { s->deleteRecord(registro); },
        [this](const ProdutoDto &registro) {
            // Runs after the deletion step and without a transaction, unlike the queueing in the
            // save. The page is closed last, once the list has been told.
            if (appController_ && registro.fields.id)
                appController_->gerarSincronizacaoIFood(QStringLiteral("produto"), *registro.fields.id);
            if (onDataChangedController_) onDataChangedController_->notifyOnDataChanged(std::make_shared<ProdutoDto>(registro), true);
            if (aoDeletar) aoDeletar();
        });
}
