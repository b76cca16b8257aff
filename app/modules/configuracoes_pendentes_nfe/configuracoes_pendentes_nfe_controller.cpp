/*
 * Builds the checklist from the service's answer, counts what is still pending and opens the
 * screen that completes an item. analyse replaces the list, from which total and then totalDisplay
 * follow. Each route goes through toRoute, which runs analyse again when the pushed screen closes.
 */
#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_controller.h"
#include "platform/observable/observable.h"

#include "platform/modular/modular.h"

ConfiguracoesPendentesNFeController::ConfiguracoesPendentesNFeController(
    std::shared_ptr<IConfiguracoesPendentesNFeService> service)
    : service_(std::move(service)) {
    // Over every step: a reaction, which follows any number of them.
    derivados_ << observable::derive(total, [this] {
        // With four items of which one is completed, n ends at 3 and the display reads "3
        // configurações pendentes". An empty list counts as 0.
        int n = 0;
        for (const auto &s : configuracoesPendentes.value())
            if (!s->completed.value()) ++n;
        return n;
    });
    observable::bind(totalDisplay, [this] {
        const int n = total.value();
        if (n == 0) return QStringLiteral("Nenhuma configuração pendente");
        if (n == 1) return QStringLiteral("Uma configuração pendente");
        return QString::number(n) + QStringLiteral(" configurações pendentes");
    });
    // The value the closed screen returns is ignored, so the callback runs whether or not the user
    // saved something.
    navegar = [](const QString &path, std::function<void()> fim) {
        modular::Modular::to().push(path, {}, [fim](const QVariant &) { fim(); });
    };
}

void ConfiguracoesPendentesNFeController::analyse() {
    isLoading = true;
    // The destructor clears isLoading on both the normal exit and an exception from the service,
    // so a failed read can't leave the page loading.
    struct Fim {
        QProperty<bool> &p;
        ~Fim() { p = false; }
    } fim{isLoading};
    // Cleared before the reads, so old marks don't survive a failure.
    configuracoesPendentes = Lista();
    Lista lista;
    for (const auto &[d, presente] : service_->get().itens())
        lista << std::make_shared<ConfiguracoesPendentesNFeStore>(*d, presente);
    // Assigned once after the loop, so observers see one complete list and not one change per
    // item.
    configuracoesPendentes = lista;
}

// A key not found gives false, which is also the answer while the list is empty.
bool ConfiguracoesPendentesNFeController::completo(const ConfiguracoesPendentesNFeDescription &d) const {
    for (const auto &s : configuracoesPendentes.value())
        if (*s->description == d) return s->completed.value();
    return false;
}

void ConfiguracoesPendentesNFeController::toRoute(const QString &path) {
    navegar(path, [this] {
        // This runs from the navigation callback, where no caller of toRoute is left to catch, so
        // the error becomes a message. The handler is tested first because calling an empty
        // std::function throws.
        try {
            analyse();
        } catch (const std::exception &e) {
            if (mostrarErro) mostrarErro(QString::fromUtf8(e.what()));
        }
    });
}

void ConfiguracoesPendentesNFeController::dadosEmpresa() { toRoute(QStringLiteral("/dados_empresa/")); }
void ConfiguracoesPendentesNFeController::configuracoesFiscais() {
    toRoute(QStringLiteral("/configuracoes/fiscal/fiscal_saida/"));
}
void ConfiguracoesPendentesNFeController::configuracoesNFCe() { toRoute(QStringLiteral("/nfe_config/")); }

void ConfiguracoesPendentesNFeController::abrir(const ConfiguracoesPendentesNFeDescription &d) {
    using D = ConfiguracoesPendentesNFeDescription;
    // Address and state registration are both edited on the company screen, so two keys share it.
    // The last branch takes whatever key remains, today only configuracaoNfe; a new key needs its
    // own test above it.
    if (d == D::dadosEmpresa() || d == D::ieDadosEmpresa()) dadosEmpresa();
    else if (d == D::configuracaoFiscalSaida()) configuracoesFiscais();
    else configuracoesNFCe();
}

QString ConfiguracoesPendentesNFeController::toString() const {
    QStringList itens;
    for (const auto &s : configuracoesPendentes.value()) itens << s->toString();
    return QStringLiteral("configuracoesPendentes: [%1],\nisLoading: %2,\ntotal: %3,\ntotalDisplay: %4")
        .arg(itens.join(QStringLiteral(", ")), isLoading.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(total.value())
        .arg(totalDisplay.value());
}
