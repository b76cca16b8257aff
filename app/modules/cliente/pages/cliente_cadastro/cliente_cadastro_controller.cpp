/*
 * Drives the customer form: it loads the accounts of a stored customer, writes or deletes the
 * record through the service, and opens the mail program. Loading matters beyond display, because
 * the accounts it finds are what block a deletion. After a successful write or deletion the list
 * is told first, then the form is marked unchanged and closed.
 */
#include "app/modules/cliente/pages/cliente_cadastro/cliente_cadastro_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QDesktopServices>

// Reads d_.fechar and not d.fechar, because d has already been moved from. That relies on d_ being
// declared before fechar_, since members are initialised in declaration order.
ClienteCadastroController::ClienteCadastroController(Dependencias d) : d_(std::move(d)), fechar_(d_.fechar) {
    if (!d_.abrirUrl) d_.abrirUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

double ClienteCadastroController::valorTotalLiquidoRecebimentosPagamentos() const {
    double total = 0;
    for (const auto &r : recebimentosPagamentos) total += r->valorLiquido();
    return total;
}

// A creation time exists only on a record that was stored before, so it also tells load whether
// there can be accounts to fetch.
bool ClienteCadastroController::canDelete() const { return clienteStore->base.dataHoraCriado.has_value(); }

void ClienteCadastroController::load() {
    loading = true;
    // Ends the loading state in a destructor so that it happens on each way out: the early return,
    // the normal end and an exception from the accounts service. The callback comes last and so
    // already sees loading as false.
    struct Fim {
        ClienteCadastroController *c;
        ~Fim() {
            c->loading = false;
            ++c->carregamentos;
            if (c->onAfterLoad_) c->onAfterLoad_();
        }
    } fim{this};
    if (!canDelete()) return;
    const TermosCrediarioDto termos = d_.termosCrediario ? d_.termosCrediario() : TermosCrediarioDto{};
    // Filled apart and assigned at the end, so a failure halfway leaves the previous accounts in
    // place instead of a partial list.
    QList<std::shared_ptr<RecebimentoPagamentoStore>> lista;
    for (const auto &conta : d_.contaPagarReceberService->get(clienteStore->base.id))
        lista << RecebimentoPagamentoStoreFactory::novo(conta, termos);
    recebimentosPagamentos = lista;
}

void ClienteCadastroController::save() { gravacaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ClienteCadastroController::gravacaoEmEtapas() {
    ClienteDto dto = clienteStore->toDto();
    // An address whose city has no name is sent with no city at all. The change is made in the
    // copy, so the form's own store keeps its object.
    for (auto &e : dto.clienteEnderecos)
        if (e.cidade && e.cidade->descricao.value_or(QString()).isEmpty()) e.cidade.reset();
    return gravacaoDe(
        std::move(dto), [s = d_.clienteService](const ClienteDto &c) { return s->saveOrUpdate(c); },
        [this](const ClienteDto &salvo) {
            if (d_.lista) d_.lista->notifyOnDataChanged(std::make_shared<ClienteDto>(salvo), false);
            formChanged = false;
            fechar_();
        });
}

void ClienteCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

GravacaoEmEtapas ClienteCadastroController::exclusaoEmEtapas() {
    // Refuses before any step is built, so nothing reaches the service. The test looks at the
    // accounts in memory, which means load must have finished for this customer beforehand.
    if (!recebimentosPagamentos.isEmpty()) throw AppException(QStringLiteral("Existem contas a receber deste cliente."));
    return exclusaoDe(
        clienteStore->toDto(), [s = d_.clienteService](const ClienteDto &c) { s->deleteRecord(c); },
        [this](const ClienteDto &dto) {
            if (d_.lista) d_.lista->notifyOnDataChanged(std::make_shared<ClienteDto>(dto), true);
            formChanged = false;
            fechar_();
        });
}

// The text becomes the path of a mailto URL, and a false answer from the opener is reported as an
// AppException.
void ClienteCadastroController::launcherUrlEmail(const QString &email) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(email);
    if (!d_.abrirUrl(url)) throw AppException(QStringLiteral("Não foi possível abrir a aplicação de email."));
}
