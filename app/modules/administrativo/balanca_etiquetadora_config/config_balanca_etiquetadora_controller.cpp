/*
 * Drives the label scale settings page: it loads the configuration and the chosen products, saves
 * them, and exports the products to a file. The settings live in a store that load may replace,
 * while the products are kept in a property that is read again after each change. Saving and
 * product selection are split into steps so the page can run the writes apart from the screen
 * work. Busy flags are raised and lowered by a scope guard.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_controller.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/export_utils.h"

#include <QSet>

namespace {
// Calls the function with true now and with false when the scope ends, so the flag is also lowered
// when an exception leaves the method.
struct Sinalizando {
    explicit Sinalizando(std::function<void(bool)> f) : f_(std::move(f)) { f_(true); }
    ~Sinalizando() { f_(false); }
    std::function<void(bool)> f_;
};
}  // namespace

ConfigBalancaEtiquetadoraController::ConfigBalancaEtiquetadoraController(
    std::shared_ptr<IConfigBalancaEtiquetadoraService> service, std::shared_ptr<ISeletorProdutosBalancaEtiquetadora> seletor,
    std::function<void()> fechar, Exportador exportador)
    : service_(std::move(service)), seletor_(std::move(seletor)),
      fechar_(std::move(fechar)),
      exportador_(exportador ? std::move(exportador) : Exportador(&TxtUtils::exportar)) {}

// The guard is declared first and thus ends last: loading turns false only after store and
// products are both in place, which is when the page redraws. With no saved record the current
// store is kept.
void ConfigBalancaEtiquetadoraController::load() {
    Sinalizando s([this](bool v) { loading = v; });
    if (auto dto = service_->getFirst())
        balancaEtiquetadoraConfigStore = ConfigBalancaEtiquetadoraStoreFactory::fromDto(*dto);
    produtos = service_->getProdutosBalancaEtiquetadora();
}

// An exception from the write skips the closing step, so the page stays open with the user's
// input.
void ConfigBalancaEtiquetadoraController::save() {
    Sinalizando s([this](bool v) { loading = v; });
    gravarConfig(configParaGravar());
    fecharAposGravar();
}

void ConfigBalancaEtiquetadoraController::deleteRecord() {
    throw AppException(QStringLiteral("Não é possível excluir a configuração do código do produto."));
}

bool ConfigBalancaEtiquetadoraController::selecionarProdutosParaExportacao() {
    const auto alterados = escolherProdutos();
    if (!alterados) return false;
    gravarProdutos(*alterados);
    recarregarProdutos();
    return true;
}

// Returns nullopt when the picker was left and an empty list when it was saved without changes.
// Otherwise it returns both sides of the difference: with A and B chosen before and B and C after,
// the result is C enabled and A disabled, while B is left out.
std::optional<std::vector<ProdutoDto>> ConfigBalancaEtiquetadoraController::escolherProdutos() {
    if (!seletor_) throw AppException(QStringLiteral("A seleção de produtos não está disponível."));
    const std::vector<ProdutoDto> antes = produtos.value();
    const auto escolhidos = seletor_->selecionar(
        QStringLiteral("Balança etiquetadora"),
        QStringLiteral("Selecione os produtos que serão utilizados na balança etiquetadora."), antes);
    if (!escolhidos) return std::nullopt;
    QSet<QString> idsAntes, idsDepois;
    for (const auto &p : antes) idsAntes << p.base().id.value_or(QString());
    for (const auto &p : *escolhidos) idsDepois << p.base().id.value_or(QString());
    // Only rows whose choice changed are written.
    std::vector<ProdutoDto> alterados;
    for (ProdutoDto p : *escolhidos)
        if (!idsAntes.contains(p.base().id.value_or(QString()))) {
            p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
            alterados.push_back(std::move(p));
        }
    for (ProdutoDto p : antes)
        if (!idsDepois.contains(p.base().id.value_or(QString()))) {
            p.codigoProdutoBalancaEtiquetadoraHabilitado = false;
            alterados.push_back(std::move(p));
        }
    return alterados;
}

void ConfigBalancaEtiquetadoraController::exportarProdutos() {
    // This copy of the pointer makes the guard lower the flag on the same store it raised it on,
    // even if load replaces the member meanwhile.
    auto store = balancaEtiquetadoraConfigStore;
    Sinalizando s([store](bool v) { store->setGerandoArquivo(v); });
    const QString caminho = service_->exportarProdutos(produtos.value(), store->modeloBalancaEtiquetadora.value(),
                                                       store->toledoVersao.value());
    // Takes the text after the last slash, so "/tmp/itens.txt" gives "itens.txt". Without a slash
    // lastIndexOf returns -1, the start becomes 0 and the whole string is used.
    exportador_(QFileInfo(caminho), caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1));
}
