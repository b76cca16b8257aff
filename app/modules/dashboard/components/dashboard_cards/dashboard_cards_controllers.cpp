/*
 * Loads the figures of the dashboard's summary cards. The base class's load resets the state and
 * calls the card's execute, which fills the card's properties and must finish by calling fim or by
 * throwing. Either way ends in the same closure, which records the error and clears loading. Three
 * cards work synchronously; the digital account fetches its balance through async::run and
 * finishes later.
 */
#include "app/modules/dashboard/components/dashboard_cards/dashboard_cards_controllers.h"

#include "app/app_controller.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/async/async.h"

namespace {

template <class T>
QString opt(const std::optional<T> &v) {
    if (!v) return QStringLiteral("null");
    // The choice has to be made at compile time, because QString::number does not accept a
    // QDateTime and a plain if would not compile for that type.
    if constexpr (std::is_same_v<T, QDateTime>) return v->toString(Qt::ISODateWithMs);
    else return QString::number(*v);
}

}  // namespace

void DashboardCardItemController::load(DashboardConcluido concluido) {
    // Grouped so that observers see the old error vanish and the loading state begin as one
    // change.
    Qt::beginPropertyUpdateGroup();
    error = std::nullopt;
    loading = true;
    Qt::endPropertyUpdateGroup();
    // The error is set before loading drops, so a view that reacts to loading already finds it.
    // concluido receives nullptr even after a failure, because the failure has been dealt with
    // here and shows on the card itself.
    auto fim = [this, concluido](std::exception_ptr e) {
        if (e) error = dashboardMensagemErro(e);
        loading = false;
        if (concluido) concluido(nullptr);
    };
    try {
        // The catch covers what execute throws before it returns. Work that ends later has to
        // report its failure through fim.
        execute(fim);
    } catch (...) {
        fim(std::current_exception());
    }
}

QString DashboardCardItemController::camposBase() const {
    return QStringLiteral("loading: %1, error: %2")
        .arg(loading.value() ? QStringLiteral("true") : QStringLiteral("false"), error.value().value_or(QStringLiteral("null")));
}

TotalVendasHojeCardController::TotalVendasHojeCardController(std::shared_ptr<IDashboardService> service,
                                                             std::function<QDateTime()> agora)
    : service_(std::move(service)), agora_(std::move(agora)) {
    // An empty clock falls back to the system's local time.
    if (!agora_) agora_ = [] { return QDateTime::currentDateTime(); };
}

void TotalVendasHojeCardController::execute(DashboardConcluido fim) {
    // The clock is read once, so both limits fall on the same day even when midnight passes during
    // the load.
    const QDate hoje = agora_().date();
    // The end is 23:59:59.000: a sale at 23:59:59.500 lies after it.
    const QDateTime inicio(hoje, QTime(0, 0, 0, 0));
    const QDateTime ate(hoje, QTime(23, 59, 59, 0));
    valorTotal = service_->getValorTotalVenda(inicio, ate);
    quantidade = service_->getQtdVendas(inicio, ate);
    fim(nullptr);
}

QString TotalVendasHojeCardController::toString() const {
    return QStringLiteral("TotalVendasHojeCardController{%1, valorTotal: %2, quantidade: %3}")
        .arg(camposBase(), opt(valorTotal.value()), opt(quantidade.value()));
}

TotaisCaixaAtualCardController::TotaisCaixaAtualCardController(std::shared_ptr<IFechamentoCaixaService> service,
                                                               std::shared_ptr<AppController> app)
    : service_(std::move(service)), app_(std::move(app)) {}

void TotaisCaixaAtualCardController::execute(DashboardConcluido fim) {
    const auto caixa = service_->getCurrent(app_->baseCentralizada.idDispositivo.value());
    // The three values describe one cash session and change as a group, so no observer sees the
    // total of one beside the times of another. Without a current session all three are cleared,
    // which is not an error.
    Qt::beginPropertyUpdateGroup();
    valorTotal = caixa ? std::optional<double>(caixa->valorTotal()) : std::nullopt;
    dataHoraAbertura = caixa ? caixa->dataAbertura : std::nullopt;
    dataHoraFechamento = caixa ? caixa->dataFechamento : std::nullopt;
    Qt::endPropertyUpdateGroup();
    fim(nullptr);
}

QString TotaisCaixaAtualCardController::toString() const {
    return QStringLiteral("TotaisCaixaAtualCardController{%1, valorTotal: %2, dataHoraAbertura: %3, dataHoraFechamento: %4}")
        .arg(camposBase(), opt(valorTotal.value()), opt(dataHoraAbertura.value()), opt(dataHoraFechamento.value()));
}

void TotalAReceberCardController::execute(DashboardConcluido fim) {
    ContasReceberFiltro filtro;
    filtro.tipoPeriodo = EnumTipoPeriodo::emissao;
    filtro.situacao = ContasReceberSituacao::Ativo;
    const auto contas = service_->getContasReceber(filtro);
    double total = 0;
    // The sum and the count come from the same list: two receivables of 50.00 and 30.50 give a
    // total of 80.50 and 2 instalments.
    for (const auto &c : contas) total += c.contaPagarReceber.valor;
    Qt::beginPropertyUpdateGroup();
    numParcelas = static_cast<int>(contas.size());
    valorTotal = total;
    Qt::endPropertyUpdateGroup();
    fim(nullptr);
}

QString TotalAReceberCardController::toString() const {
    return QStringLiteral("TotalAReceberCardController{%1, valorTotal: %2, numParcelas: %3}")
        .arg(camposBase(), opt(valorTotal.value()), opt(numParcelas.value()));
}

void ContaDigitalCardController::execute(DashboardConcluido fim) {
    // Dropped before anything can fail or return early, so a disabled account or a failed request
    // never leaves an old balance behind.
    saldoStore = nullptr;
    const auto config = service_->getFirst();
    // An account that is not configured or not enabled is a normal end: no balance and no error.
    if (!config || !config->habilitado) {
        fim(nullptr);
        return;
    }
    // The job captures copies of the service pointer and the token instead of this, so it does not
    // touch the controller's members while it runs.
    auto service = service_;
    const QString token = config->token;
    async::run(
        &contexto_, [service, token] { return service->getSaldo(token); },
        [this, fim](ContaDigitalSaldoDto saldo) {
            saldoStore = std::make_shared<ContaDigitalSaldoStore>(saldo);
            fim(nullptr);
        },
        async::Options().onError([fim](std::exception_ptr e) { fim(e); }));
}

QString ContaDigitalCardController::toString() const {
    const auto &s = saldoStore.value();
    return QStringLiteral("ContaDigitalCardController{%1, saldoStore: %2}")
        .arg(camposBase(), s ? QStringLiteral("{valorDisponivel: %1, valorAReceber: %2}")
                                   .arg(s->valorDisponivel.value())
                                   .arg(s->valorAReceber.value())
                             : QStringLiteral("null"));
}
