#include "app/modules/estoque/submodules/entrada_manual/controllers/entrada_manual_controllers.h"

#include "app/modules/estoque/components/grupo_produto.h"
#include "app/modules/produto/dtos/origem_mercadoria_dto.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "platform/observable/observable.h"

namespace {

// Sets the flag for as long as it lives, also when the work fails.
struct Carregando {
    explicit Carregando(QProperty<bool> &p) : p_(p) { p_ = true; }
    ~Carregando() { p_ = false; }
    QProperty<bool> &p_;
};

}  // namespace

// ---- list ------------------------------------------------------------------

void EntradaManualBuscaController::load(const std::optional<QDateTime> &inicial, const std::optional<QDateTime> &final_,
                                        const std::optional<FornecedorDto> &fornecedor) {
    Carregando c(loading);
    std::optional<QString> idFornecedor;
    if (fornecedor) idFornecedor = fornecedor->fields.id;
    const auto lidas = service_->getEntradasManuais(inicial, final_, idFornecedor);
    entradas = QList<EntradaSimpleDto>(lidas.begin(), lidas.end());
}

void EntradaManualBuscaController::notifyOnDataChanged(const EntradaStore &e, const std::optional<QString> &idSubstituida) {
    EntradaSimpleDto linha;
    linha.idEntrada = e.base.id.value_or(QString());
    linha.dataHora = e.dataHora;
    if (const auto f = e.fornecedor.value()) linha.nomeFantasia = f->nomeFantasia;
    linha.valorTotal = e.valorTotal.value();
    const QString alvo = idSubstituida.value_or(linha.idEntrada);
    auto lista = entradas.value();
    auto it = std::find_if(lista.begin(), lista.end(), [&](const EntradaSimpleDto &s) { return s.idEntrada == alvo; });
    if (it != lista.end()) *it = linha;
    else lista.append(linha);
    entradas = lista;
}

void EntradaManualBuscaController::notifyOnDataRemoved(const QString &idEntrada) {
    auto lista = entradas.value();
    lista.removeIf([&](const EntradaSimpleDto &s) { return s.idEntrada == idEntrada; });
    entradas = lista;
}

QString EntradaManualBuscaController::toString() const {
    return QStringLiteral("loading: %1\nentradas: %2").arg(observable::valueText(loading.value())).arg(entradas.value().size());
}

// ---- form ------------------------------------------------------------------

void EntradaManualCadastroController::load(const std::optional<QString> &idEntrada) {
    Carregando c(loading);
    service_->carregarProdutos();
    if (idEntrada) {
        const auto lida = service_->getById(*idEntrada);
        if (!lida) throw AppException(QStringLiteral("Não foi possível buscar a entrada."));
        entrada = EntradaFactory::fromDto(*lida);
    }
}

void EntradaManualCadastroController::adicionarEntradaItem(double precoCusto, const ProdutoDto &produto, double quantidade) {
    service_->adicionarItemEntrada(*entrada.value(), precoCusto, produto, quantidade);
    alterado = true;
    if (aposAdicionar) aposAdicionar();
}

void EntradaManualCadastroController::removerEntradaItem(const EntradaItemStore &item) {
    service_->removerItemEntrada(*entrada.value(), item);
    alterado = true;
}

void EntradaManualCadastroController::setFornecedor(const FornecedorDto &fornecedor) {
    entrada.value()->fornecedor = FornecedorFactory::fromDto(fornecedor);
    alterado = true;
}

void EntradaManualCadastroController::selecionarFornecedor(std::function<void()> done) {
    busca::selecionar(busca_routes::fornecedor(), {}, [this, done](const QVariant &r) {
        if (r.canConvert<FornecedorDto>()) setFornecedor(r.value<FornecedorDto>());
        if (done) done();
    });
}

void EntradaManualCadastroController::deleteEntrada() {
    EntradaDto e = entrada.value()->toDto();
    service_->deleteEntrada(e);
}

QString EntradaManualCadastroController::toString() const {
    return QStringLiteral("entrada: %1\nloading: %2").arg(entrada.value()->toString(), observable::valueText(loading.value()));
}

// ---- quick registration ----------------------------------------------------

void CadastroProdutoEntradaManualController::load(const QString &textoBusca) {
    Carregando c(loading);
    auto p = produto.value();
    const QString texto = textoBusca.trimmed();
    if (!texto.isEmpty()) {
        if (ext::isOnlyNumber(texto)) {
            ProdCodBarrasDto codigo;
            codigo.codigoBarra = texto;
            codigo.idProduto = p->base.id.value_or(QString());
            auto codigos = p->codigosBarras.value();
            codigos.push_back(codigo);
            p->codigosBarras = codigos;
        } else {
            p->descricao = texto;
        }
    }
    const auto unidade = unidades_->getUnidadePadrao();
    const auto grupo = grupos_->getGrupoPadrao();
    if (grupo) {
        p->prodGrupo = *grupo;
        if (grupo->prodSubgrupos.size() == 1) p->prodSubgrupo = grupo->prodSubgrupos.front();
    }
    if (unidade) p->setProdUnidade(*unidade);
    p->origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
}

bool CadastroProdutoEntradaManualController::setGrupo(const ProdGrupoDto &grupo) {
    return grupo_produto::setGrupo(*produto.value(), grupo);
}

void CadastroProdutoEntradaManualController::setSubgrupo(const ProdSubgrupoDto &subgrupo) {
    grupo_produto::setSubgrupo(*produto.value(), subgrupo);
}

void CadastroProdutoEntradaManualController::setUnidade(const ProdUnidadeDto &unidade) {
    if (unidade.fields.id == produto.value()->prodUnidade.value().fields.id) return;
    produto.value()->setProdUnidade(unidade);
}

ProdutoDto CadastroProdutoEntradaManualController::salvarProduto() {
    const ProdutoDto salvo = produtos_->saveOrUpdateProduto(produto.value()->toDto());
    produto = std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(salvo));
    return salvo;
}

QString CadastroProdutoEntradaManualController::toString() const {
    return QStringLiteral("loading: %1\nproduto: %2").arg(observable::valueText(loading.value()), produto.value()->descricao.value());
}
