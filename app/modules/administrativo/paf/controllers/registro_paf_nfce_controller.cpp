/*
 * Gathers the period, stock option and chosen products for the register files and hands them to
 * the service. Products are picked through a selector callback and kept in filtroProdutos until
 * the files are generated.
 */
#include "app/modules/administrativo/paf/controllers/registro_paf_nfce_controller.h"

#include "app/shared/services/coleta_dados_util.h"
#include "platform/observable/observable.h"

RegistroPAFNFCeController::RegistroPAFNFCeController(std::shared_ptr<IRegistroPAFNFCeService> service, SeletorProdutos seletor,
                                                     FiltroPeriodoController::Clock agora)
    : filtroPeriodo(std::move(agora)), service_(std::move(service)), seletor_(std::move(seletor)) {
    // The period starts as today, by the clock that was passed in.
    filtroPeriodo.setHoje();
}

std::vector<ProdutoDto> RegistroPAFNFCeController::produtosEscolhidos() const {
    std::vector<ProdutoDto> out;
    // Marked products count only for partial stock. For other options the service gets an empty
    // list, while the marks stay in place.
    if (filtroOpcaoEstoque.value() != EnumFiltroOpcaoEstoque::parcial) return out;
    for (const auto &p : filtroProdutos.value())
        if (p && p->selecionado.value()) out.push_back(p->produto);
    return out;
}

void RegistroPAFNFCeController::selecionarProdutos() {
    // The current marks go to the selector whatever the stock option is.
    std::vector<ProdutoDto> marcados;
    for (const auto &p : filtroProdutos.value())
        if (p && p->selecionado.value()) marcados.push_back(p->produto);
    const auto escolha = seletor_(QStringLiteral("Registro PAF-NFC-e"), QStringLiteral("Selecione os produtos para geração do estoque parcial."),
                                  marcados);
    // No answer keeps the previous selection; an empty answer replaces it with an empty list.
    if (!escolha) return;
    ProdutosSelecionar lista;
    for (const auto &p : *escolha) lista << std::make_shared<ProdutoSelecionarStore>(p, true, true);
    filtroProdutos = lista;
}

QList<QFileInfo> RegistroPAFNFCeController::gerarArquivosRegistroPAFNFCe() {
    ColetaDadosUtil::menuFiscalPAFNFCe(QStringLiteral("Registros do PAF-NFC-e"));
    // Read once, so both fallbacks fall on the same day. With neither limit set, the period runs
    // from 00:00:00 to 23:59:59 today.
    const QDate hoje = filtroPeriodo.now().date();
    const QDateTime inicio = filtroPeriodo.dataHoraInicial.value().value_or(QDateTime(hoje, QTime(0, 0)));
    const QDateTime fim = filtroPeriodo.dataHoraFinal.value().value_or(QDateTime(hoje, QTime(23, 59, 59)));
    return service_->getArquivosRegistroPAFNFCe(inicio, fim, filtroOpcaoEstoque.value(), produtosEscolhidos());
}

QString RegistroPAFNFCeController::toString() const {
    return observable::Describe(QStringLiteral("_RegistroPAFNFCeControllerBase"))
        .field(QStringLiteral("filtroPeriodo"), filtroPeriodo.toString())
        .field(QStringLiteral("filtroOpcaoEstoque"), labelFiltroOpcaoEstoque(filtroOpcaoEstoque.value()))
        .field(QStringLiteral("filtroProdutos"), int(filtroProdutos.value().size()))
        .text();
}
