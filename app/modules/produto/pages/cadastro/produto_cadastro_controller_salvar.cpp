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
QString chave(const std::optional<QString> &t) { return t.value_or(QString()).trimmed().toUpper(); }

std::optional<ProdSubgrupoDto> subgrupoGravado(const ProdGrupoDto &g, const std::optional<QString> &descricao) {
    for (const auto &s : g.prodSubgrupos)
        if (!s.fields.isDeleted() && s.fields.dataHoraCriado && chave(s.descricao) == chave(descricao)) return s;
    return std::nullopt;
}
}  // namespace

// A unit or group that the lookup created is written before the product, each
// on its own. After a failed save it is already stored: the retry links the
// product to the stored row instead of writing it again.
void ProdutoCadastroController::garantirUnidadeEGrupo() {
    auto p = produto.value();
    const ProdUnidadeDto unidade = p->prodUnidade.value();
    if (!unidade.fields.dataHoraCriado) {
        const auto gravada = unidade.fields.id ? unidadeService_->getById(unidade.fields.id) : std::nullopt;
        p->setProdUnidade(gravada ? *gravada : unidadeService_->saveOrUpdate(unidade));
    }
    const ProdSubgrupoDto subgrupo = p->prodSubgrupo.value();
    if (subgrupo.fields.dataHoraCriado || !temTexto(subgrupo.descricao)) return;
    ProdGrupoDto grupo = p->prodGrupo.value();
    const auto gravado = grupo.fields.id ? grupoService_->getById(grupo.fields.id) : std::nullopt;
    if (gravado)
        if (const auto s = subgrupoGravado(*gravado, subgrupo.descricao)) {
            p->prodGrupo = *gravado;
            p->prodSubgrupo = *s;
            return;
        }
    if (gravado) grupo.fields = gravado->fields;
    const ProdGrupoDto salvo = grupoService_->saveOrUpdate(grupo);
    p->prodGrupo = salvo;
    ProdSubgrupoDto escolhido;
    for (const auto &s : salvo.prodSubgrupos)
        if (!s.fields.isDeleted() && s.descricao == subgrupo.descricao) {
            escolhido = s;
            break;
        }
    p->prodSubgrupo = escolhido;
}

ProdutoDto ProdutoCadastroController::salvar() {
    const std::shared_ptr<ProdutoStore> atual = produto.value();
    const std::shared_ptr<ProdutoStore> snapshot = atual->clone();
    try {
        {
            // A platform price of this visit that does not use its own price is not kept.
            auto lista = atual->precosPlataformas.value();
            const auto ids = precosDiferentes.value();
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

        garantirUnidadeEGrupo();

        const double valorAjuste = atual->valorAjusteEstoque();
        if (valorAjuste != 0 || !atual->ajustesEstoques.value().empty()) {
            ajusteEstoque.setQtdAjuste(valorAjuste);
            atual->ajustesEstoques = std::vector<ProdAjusteEstoqueDto>{ajusteEstoque.toDto()};
        }

        ProdutoDto registro = atual->toDto();
        registro.complementos.clear();
        for (const auto &c : complementos.value()) registro.complementos.push_back(c->toDto());
        const QString idOriginal = registro.fields.id.value_or(QString());

        std::vector<ProdComposicaoItemDto> salvos;
        if (produtoDto && produtoDto->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor)
            salvos = composicaoItemService_->getByProdutoComposicao(idOriginal);
        std::vector<ProdutoDto> contendo;
        if (registro.tipoProdutoComposicao == EnumTipoProdutoComposicao::normal) {
            QStringList compostos;
            for (const auto &u : composicaoItemService_->getByProdutoItemComposicao(idOriginal))
                if (u.idProdutoComposto) compostos << *u.idProdutoComposto;
            if (!compostos.isEmpty()) contendo = produtoService_->getMultissaboresIFood(compostos);
        }

        // Every record goes to the cloud first (nothing while sync is off);
        // the local rows are then written together, so a refusal stores nothing.
        registro = produtoService_->saveOrUpdateCloud(registro);
        const QString idProduto = registro.fields.id.value_or(idOriginal);

        std::optional<ProdAjusteEstoqueDto> ajuste;
        if (!registro.ajustesEstoques.empty()) {
            ajuste = registro.ajustesEstoques.front();
            ajuste->idProduto = idProduto;
            ajuste = ajusteEstoqueService_->saveOrUpdateCloud(*ajuste);
        }
        std::vector<ProdFotoDto> fotosDto;
        for (const auto &f : fotos.value()->fotos.value()) {
            ProdFotoDto d = f->toDto();
            d.idProduto = idProduto;
            fotosDto.push_back(fotoService_->saveOrUpdateCloud(d));
        }
        std::vector<ProdComplementoDto> comps;
        for (const auto &c : registro.complementos) comps.push_back(complementoService_->saveOrUpdateCloud(c));

        std::vector<ProdComposicaoItemDto> sabores;
        const QDateTime agora = QDateTime::currentDateTime();
        const bool multissabor = registro.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor;
        if (multissabor && registro.multissabor) {
            const auto &itens = registro.multissabor->produtosComposicao;
            for (auto item : itens) {
                const bool jaGravado = std::any_of(salvos.begin(), salvos.end(), [&](const ProdComposicaoItemDto &s) {
                    return s.idProdutoItem() == item.idProdutoItem();
                });
                if (jaGravado) continue;
                item.idProdutoComposto = idProduto;
                sabores.push_back(composicaoItemService_->saveOrUpdateCloud(item));
            }
            if (!salvos.empty())
                for (auto r : ProdComposicaoItemService::itensDaComposicaoParaRemover(itens, salvos)) {
                    r.fields.dataHoraDeletado = agora;
                    sabores.push_back(composicaoItemService_->saveOrUpdateCloud(r));
                }
        } else {
            for (auto r : salvos) {
                r.fields.dataHoraDeletado = agora;
                sabores.push_back(composicaoItemService_->saveOrUpdateCloud(r));
            }
        }

        auto fila = [this](const QString &entidade, const std::optional<QString> &id, Transaction &txn) {
            if (appController_ && temTexto(id)) appController_->gerarSincronizacaoIFood(entidade, *id, &txn);
        };
        auto db = SQFLiteHelper::getDb();
        db->transaction([&](Transaction &txn) {
            registro = produtoService_->saveOrUpdateInTransaction(registro, txn);
            if (ajuste) ajusteEstoqueService_->saveOrUpdateInTransaction(*ajuste, txn);
            for (auto &f : fotosDto) f = fotoService_->saveOrUpdateInTransaction(f, txn);
            for (auto &c : comps) c = complementoService_->saveOrUpdateInTransaction(c, txn);
            if (temTexto(registro.prodSubgrupo.idProdSubgrupoIFood))
                fila(QStringLiteral("prod_subgrupo"), registro.prodSubgrupo.fields.id, txn);
            for (const auto &s : sabores) composicaoItemService_->saveOrUpdateInTransaction(s, txn);
            if (!multissabor) {
                if (!salvos.empty() && registro.vendidoNoIFood)
                    fila(QStringLiteral("prod_subgrupo"), registro.prodSubgrupo.fields.id, txn);
                std::set<QString> subgrupos;
                for (const auto &c : contendo)
                    if (const auto id = c.prodSubgrupo.fields.id; id && subgrupos.insert(*id).second)
                        fila(QStringLiteral("prod_subgrupo"), id, txn);
                if (snapshot->vendidoNoIFood.value() || temTexto(snapshot->idProdutoIFood.value()))
                    fila(QStringLiteral("produto"), registro.fields.id, txn);
            }
        });

        Complementos novos;
        for (const auto &c : comps) novos << ProdComplementoStore::fromDto(c);
        complementos = novos;
        std::erase_if(registro.precosPlataforma, [](const ProdPrecoPlataformaDto &r) { return r.fields.isDeleted(); });
        std::shared_ptr<ProdutoStore> gravado = ProdutoStore::fromDto(registro);
        auto fotosGravadas = std::make_shared<FotosProdutoCadastro>(idProduto);
        FotosProdutoCadastro::Fotos lista;
        for (const auto &f : fotosDto)
            if (!f.fields.isDeleted()) lista << ProdFotoStore::fromDto(f);
        fotosGravadas->fotos = lista;
        trocarProduto(std::move(gravado), std::move(fotosGravadas));
        if (onDataChangedController_) onDataChangedController_->notifyOnDataChanged(std::make_shared<ProdutoDto>(registro), false);
        if (aoSalvar) aoSalvar(registro);
        return registro;
    } catch (...) {
        trocarProduto(snapshot, fotos.value());
        throw;
    }
}

void ProdutoCadastroController::clonarProduto(std::function<void(std::exception_ptr)> done) {
    QVariantMap args{{QStringLiteral("visibilityFloatActionButton"), false}};
    if (auto lista = std::dynamic_pointer_cast<ProdutoBuscaController>(onDataChangedController_))
        args.insert(QStringLiteral("controller"), QVariant::fromValue(lista->clone()));
    modular::Modular::to().push(route().module(QStringLiteral("produto")).page(QStringLiteral("buscar")).to(), args,
                                [this, done](const QVariant &r) {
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
    if (origem.multissabor) origem.multissabor->produtosComposicao = composicaoItemService_->getByProdutoComposicao(idOrigem);
    const auto fotosOrigem = fotoService_->getAllByIdProduto(idOrigem);

    ProdutoDto n = origem;
    n.fields = BaseDtoFields();
    n.fields.id = generateUuidV1();
    const QString id = *n.fields.id;
    n.codigosBarras.clear();
    n.ajustesEstoques.clear();
    n.codigoProduto.reset();
    n.idProdutoIFood.reset();
    n.qtdEstoque = 0;
    // The copied code would always collide with the original's; the table
    // gives the clone a code of its own when the flag is on.
    n.codigoProdutoBalancaEtiquetadora.reset();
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
        diferentes.insert(*novo.fields.id);
        precoTexto(preco.plataformaVenda) = ext::moneyWithoutSymbol(preco.precoVenda);
    }

    std::shared_ptr<ProdutoStore> s = ProdutoStore::fromDto(n);
    ajusteEstoque.setIdProduto(id);
    // Stock as loaded 0: the first save writes the whole stock as one adjustment.
    s->qtdEstoque = origem.qtdEstoque;
    s->numeroCasasDecimaisEstoque = origem.numeroCasasDecimaisEstoque();

    auto f = std::make_shared<FotosProdutoCadastro>(id);
    FotosProdutoCadastro::Fotos lista;
    for (const auto &foto : fotosOrigem)
        lista << std::make_shared<ProdFotoStore>(BaseStoreFields(generateUuidV1()), foto.foto.value_or(QByteArray()), id,
                                                 foto.principal);
    f->fotos = lista;
    if (!lista.isEmpty()) atribuirIndexFotoPrincipal(*f);

    precosDiferentes = diferentes;
    trocarProduto(s, f);
    recarregarComplementos(origem.prodSubgrupo.fields.id, true);
    limitarSabores = n.multissabor && n.multissabor->limiteSabores.has_value();
    setIcmsConfigPadrao(!s->sitTribIcms.value().has_value());
    setPisCofinsConfigPadrao(!s->sitTribPisCofins.value().has_value());
    setJaFoiClonado();
}

void ProdutoCadastroController::deleteRecord() {
    auto p = produto.value();
    removerCodigoProdutoBalancaEtiquetadora(*p);
    const ProdutoDto registro = p->toDto();
    produtoService_->deleteRecord(registro);
    if (appController_ && registro.fields.id) appController_->gerarSincronizacaoIFood(QStringLiteral("produto"), *registro.fields.id);
    if (onDataChangedController_) onDataChangedController_->notifyOnDataChanged(std::make_shared<ProdutoDto>(registro), true);
    if (aoDeletar) aoDeletar();
}
