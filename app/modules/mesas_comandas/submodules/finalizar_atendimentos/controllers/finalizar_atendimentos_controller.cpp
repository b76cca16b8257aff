/*
 * Keeps the list of chosen entries and decides how they are finalised. Typed or scanned text is
 * normalised, looked up in the service and matched to an identifier, and each change writes a
 * whole new list to the property so that its observers run. Finalising copies the entries to plain
 * records on the calling thread, then either opens the counter with one merged sale or has the
 * worthless tabs deleted and closes the screen.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"

#include "app/modules/pdv/pdv_module.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/product_codes.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QRegularExpression>

#include <algorithm>

FinalizarAtendimentosGanchos FinalizarAtendimentosGanchos::padrao() {
    // The same loading dialog and counter route as the board's.
    const auto quadro = MesasComandasGanchos::padrao();
    // fecharTela stays empty here, since no page exists yet to be closed.
    FinalizarAtendimentosGanchos g;
    g.naNuvem = quadro.naNuvem;
    g.abrirPdv = [abrir = quadro.abrirPdv](const QVariantMap &argumentos, std::function<void()> aoFechar) {
        // finalizarAtendimentos passes an empty callback, and calling an empty std::function
        // throws, so the board's hook gets one that does nothing.
        abrir(argumentos, aoFechar ? std::move(aoFechar) : [] {});
    };
    return g;
}

bool _FinalizarAtendimentosController::temAtendimentosComVenda() const {
    for (const auto &a : atendimentos.value())
        if (a->venda) return true;
    return false;
}

bool _FinalizarAtendimentosController::temAtendimentosComValor() const {
    for (const auto &a : atendimentos.value())
        if (a->venda && a->venda->valorTotalLiquido > 0) return true;
    return false;
}

std::string _FinalizarAtendimentosController::toString() const {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    std::string ids;
    for (const auto &a : atendimentos.value()) ids += (ids.empty() ? "" : ", ") + a->identificador().toStdString();
    return "atendimentos: [" + ids + "]\ntemAtendimentos: " + b(temAtendimentos()) +
           "\ntemAtendimentosComVenda: " + b(temAtendimentosComVenda()) +
           "\ntemAtendimentosComValor: " + b(temAtendimentosComValor());
}

// The label is converted first, because a code with its zeros removed would no longer have the
// thirteen digits of an EAN-13. The pattern needs one character after the zeros, so "000" becomes
// "0" and not an empty text.
QString _FinalizarAtendimentosController::_trataNumeroFiltrado(const QString &texto) {
    QString t = texto;
    if (BarcodeUtils::isValidEAN13(t)) t = BarcodeUtils::converterEAN13ToNumeroComanda(t, t.startsWith(QLatin1Char('3')));
    static const QRegularExpression zeros(QStringLiteral("^0+(?=.)"));
    return t.replace(zeros, QString());
}

std::vector<FinalizacaoAtendimentoPtr> _FinalizarAtendimentosController::buscarAtendimentos(const QString &texto) {
    std::vector<FinalizacaoAtendimentoPtr> r;
    for (const auto &dto : service_->getAtendimentosByIdentificador(texto)) {
        auto s = FinalizacaoAtendimentoStoreFactory::fromDto(dto);
        const QString id = s->identificador().trimmed().toUpper();
        bool escolhido = false;
        // Case and outer spaces are ignored, so "a1 " counts as the chosen "A1".
        for (const auto &a : atendimentos.value()) escolhido |= a->identificador().trimmed().toUpper() == id;
        if (!escolhido) r.push_back(s);
    }
    return r;
}

// Makes no check for duplicates; callers pass entries from buscarAtendimentos, which has already
// left out the chosen ones.
void _FinalizarAtendimentosController::adicionar(const FinalizacaoAtendimentoPtr &atendimento) {
    auto lista = atendimentos.value();
    lista.push_back(atendimento);
    atendimentos = std::move(lista);
}

void _FinalizarAtendimentosController::adicionarAtendimento(const QString &texto) {
    const QString t = _trataNumeroFiltrado(texto);
    // Checked before the search, which leaves out chosen entries and would have a repeat reported
    // as not found.
    for (const auto &a : atendimentos.value())
        if (a->identificador() == t) throw AppException(QStringLiteral("Atendimento já adicionado."));
    for (const auto &s : buscarAtendimentos(t))
        if (s->identificador().trimmed().toUpper() == t.trimmed().toUpper()) {
            adicionar(s);
            return;
        }
    throw AppException(QStringLiteral("Nenhum atendimento encontrado."));
}

// Matches the very store object, not its identifier, so the caller must pass the pointer held in
// the list.
void _FinalizarAtendimentosController::removerAtendimento(const FinalizacaoAtendimentoPtr &atendimento) {
    auto lista = atendimentos.value();
    lista.erase(std::remove(lista.begin(), lista.end(), atendimento), lista.end());
    atendimentos = std::move(lista);
}

void _FinalizarAtendimentosController::finalizarAtendimentos(QWidget *context) {
    if (!temAtendimentos()) throw AppException(QStringLiteral("Nenhum atendimento para finalizar."));
    // With no sale among the entries there is nothing to charge or delete, so the screen just
    // closes.
    if (!temAtendimentosComVenda()) {
        if (ganchos_.fecharTela) ganchos_.fecharTela();
        return;
    }
    // The records are copied before any work leaves this thread, as the stores may not be touched
    // from a worker.
    std::vector<FinalizacaoAtendimentoDto> registros;
    for (const auto &a : atendimentos.value()) registros.push_back(a->toDto());
    // Without a hook the work runs directly on the calling thread.
    const auto naNuvem = [this, context](const std::function<void()> &work) {
        if (ganchos_.naNuvem) ganchos_.naNuvem(context, QStringLiteral("Finalizando atendimentos..."), work);
        else work();
    };
    // One entry above zero is enough: with values 0 and 25, both records go into the merged sale.
    if (temAtendimentosComValor()) {
        // The merged sale is built here; only its checks with the cloud leave this thread.
        const VendaPtr venda = service_->finalizarAtendimentos(registros, naNuvem);
        QVariantMap args;
        args.insert(QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::atendimento));
        args.insert(QStringLiteral("venda"), QVariant::fromValue(venda));
        if (ganchos_.abrirPdv) ganchos_.abrirPdv(args, {});
        return;
    }
    // Tabs worth nothing are deleted (with sync on in the cloud first) off this thread.
    service_->finalizarAtendimentosSemItens(registros, naNuvem);
    // Reached only when the service returned without throwing; after a failure the screen stays
    // open with its choices.
    if (ganchos_.fecharTela) ganchos_.fecharTela();
}
