#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"

#include <QThread>

SincronizacaoIFoodService::SincronizacaoIFoodService(Dependencias d) : d_(std::move(d)) {
    if (!d_.esperar) d_.esperar = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

QString SincronizacaoIFoodService::mensagemLimiteReinicios() {
    return QStringLiteral("O iFood continua recusando o catálogo depois de %1 tentativas de recuperação "
                          "(versão desatualizada ou catálogo não encontrado). A sincronização do cardápio foi "
                          "interrompida; tente novamente mais tarde.")
        .arg(kMaxReinicios);
}

void SincronizacaoIFoodService::sincronizar() {
    for (int reinicio = 0;; ++reinicio) {
        try {
            enviarFila();
            return;
        } catch (const ApiIFoodCatalogNotFoundException &) {
            if (reinicio >= kMaxReinicios) throw AppException(mensagemLimiteReinicios());
            selecionarCatalogo();
        } catch (const ApiIFoodCatalogOutdatedVersion &) {
            if (reinicio >= kMaxReinicios) throw AppException(mensagemLimiteReinicios());
            if (d_.configuracao->getFirst()) {
                d_.versao->atualizar();
                d_.esperar(10000);
                selecionarCatalogo();
                limparBase();
            }
        }
    }
}

void SincronizacaoIFoodService::enviarFila() {
    const std::vector<SincronizacaoIFoodDto> fila = d_.fila->getAll();
    if (fila.empty()) return;
    if (d_.versao->atual() != QLatin1String("v2")) throw ApiIFoodCatalogOutdatedVersion();
    for (const auto &row : fila)
        if (row.nomeEntidade == QLatin1String("prod_grupo")) sincronizarGrupo(row);
    for (const auto &row : fila)
        if (row.nomeEntidade == QLatin1String("prod_subgrupo")) sincronizarSubgrupo(row);
    for (const auto &row : fila)
        if (row.nomeEntidade == QLatin1String("produto")) sincronizarProduto(row);
}

void SincronizacaoIFoodService::selecionarCatalogo() {
    std::optional<ConfiguracaoIFoodDto> config = d_.configuracao->getFirst();
    if (!config) return;
    const std::vector<CatalogIFood> catalogos = d_.catalog->listCatalogs(config->merchantId.value_or(QString()));
    if (catalogos.empty()) throw AppException(QStringLiteral("Nenhum catálogo foi encontrado."));
    config->catalogId = catalogos.front().catalogId;
    d_.configuracao->saveOrUpdate(*config);
}

void SincronizacaoIFoodService::sincronizarGrupo(const SincronizacaoIFoodDto &row) {
    if (auto grupo = d_.grupos->getById(row.idEntidade, true)) d_.worker->syncCategoria(*grupo);
    d_.fila->remove(row);
}

void SincronizacaoIFoodService::sincronizarSubgrupo(const SincronizacaoIFoodDto &row) {
    const auto grupos = d_.grupos->getFull(QueryOptions<ProdGrupoDto>()
                                               .withWhere(QStringLiteral("prod_subgrupo.id_prod_subgrupo = ?"), {row.idEntidade})
                                               .withDeleted(true));
    std::optional<ProdSubgrupoDto> subgrupo;
    for (const auto &g : grupos)
        for (const auto &s : g.prodSubgrupos)
            if (s.fields.id == row.idEntidade) subgrupo = s;

    if (subgrupo) {
        // A pizza left half-built by an earlier push is removed and built again.
        if (idIFoodDefinido(subgrupo->idProdSubgrupoIFood) && !idIFoodDefinido(subgrupo->idItemProductPizzaIFood)) {
            d_.categoriaIFood->deleteInApi(*subgrupo->idProdSubgrupoIFood);
            subgrupo->clearIdsIFood();
        }
        std::vector<ProdutoDto> produtos;
        if (!subgrupo->fields.dataHoraDeletado)
            produtos = d_.produtos->getFull(QueryOptions<ProdutoDto>().withWhere(
                QStringLiteral("produto.id_prod_subgrupo = ? AND produto.tipo_produto_composicao = 2 AND produto.vendido_no_ifood = 1"),
                {row.idEntidade}));
        if (!produtos.empty()) {
            for (ProdutoDto &p : produtos)
                if (p.multissabor && p.fields.id) p.multissabor->produtosComposicao = d_.composicao->getByProdutoComposicao(*p.fields.id);
            const QString nome = QStringLiteral("\"%1\"").arg(subgrupo->descricao.value_or(QString()));
            std::optional<ProdComplementoDto> massa, borda;
            for (const auto &c : d_.complementos->getByIdSubgrupo(row.idEntidade)) {
                if (!massa && c.tipoComplemento == EnumTipoComplemento::massa) massa = c;
                if (!borda && c.tipoComplemento == EnumTipoComplemento::borda) borda = c;
            }
            auto falta = [&](const char *tipo) {
                return AppException(QStringLiteral("É necessário cadastrar pelo menos um complemento do tipo \"%1\" para o subgrupo %2 "
                                                   "sincronizar os multissabores no iFood.")
                                        .arg(QString::fromLatin1(tipo), nome));
            };
            if (!massa) throw falta("Massa");
            if (!borda) throw falta("Borda");
            d_.worker->syncPizza(*borda, *massa, produtos, *subgrupo);
        } else if (idIFoodDefinido(subgrupo->idProdSubgrupoIFood)) {
            d_.categoriaIFood->deleteInApi(*subgrupo->idProdSubgrupoIFood);
        }
    }
    limparIdsPizzaInutilizados();
    d_.fila->remove(row);
}

void SincronizacaoIFoodService::sincronizarProduto(const SincronizacaoIFoodDto &row) {
    if (auto produto = d_.produtos->getById(row.idEntidade, true)) {
        std::erase_if(produto->precosPlataforma, [](const ProdPrecoPlataformaDto &p) { return p.fields.dataHoraDeletado.has_value(); });
        d_.worker->syncProduto(*produto);
        auto atual = d_.produtos->getById(row.idEntidade, true);
        // Removed from iFood or never sent: no complements and no links.
        if (atual && !atual->fields.dataHoraDeletado && idIFoodDefinido(atual->idProdutoIFood)) {
            for (ProdComplementoDto complemento :
                 d_.complementos->getByIdSubgrupo(atual->prodSubgrupo.fields.id.value_or(QString()), true)) {
                d_.worker->syncOption(complemento);
                auto recarregado = complemento.fields.id ? d_.complementos->getById(*complemento.fields.id, true) : std::nullopt;
                if (!recarregado || recarregado->fields.dataHoraDeletado) continue;
                for (const auto &item : recarregado->itens)
                    if (!item.fields.dataHoraDeletado && idIFoodDefinido(item.idProdComplementoItemIFood))
                        d_.worker->linkOptionGroupWithOptionItem(*recarregado, item);
                d_.worker->linkOptionGroupWithProduto(*recarregado, *atual);
            }
        }
    }
    d_.fila->remove(row);
}

void SincronizacaoIFoodService::limparBase() {
    for (int reinicio = 0;; ++reinicio) {
        try {
            limparUmaVez();
            return;
        } catch (const ApiIFoodCatalogNotFoundException &) {
            if (reinicio >= kMaxReinicios) throw AppException(mensagemLimiteReinicios());
            selecionarCatalogo();
        }
    }
}

void SincronizacaoIFoodService::limparUmaVez() {
    d_.produtoIFood->limparBase();
    if (d_.pizzaIFood) d_.pizzaIFood->limparBase();
    d_.itensComplemento->removerTodosIdIFood();
    d_.categoriaIFood->limparBase();
    d_.complementoIFood->limparBase();
    d_.produtoIFood->recarregarProdutosParaSincronizacao();
}
