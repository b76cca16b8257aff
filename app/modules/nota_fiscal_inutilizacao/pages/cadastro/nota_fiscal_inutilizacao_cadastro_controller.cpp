/*
 * Runs the voiding form: load fills in the series, the user or the finder fills in the range, and
 * save checks it, has it voided and stored, and shows the result. The form's state lives in the
 * store held by notaInutilizada, which is replaced after a save. A failure at any step leaves by
 * exception, so the later steps do not run.
 */
#include "app/modules/nota_fiscal_inutilizacao/pages/cadastro/nota_fiscal_inutilizacao_cadastro_controller.h"

#include "app/modules/administrativo/nfe_config/exceptions/nfe_config_not_configured_exception.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/observable/observable.h"

namespace {
// Lowers the flag when the scope ends, also by an exception; otherwise a failed load or save would
// leave the form loading.
struct Limpar {
    QProperty<bool> &flag;
    ~Limpar() { flag = false; }
};
}  // namespace

NotaFiscalInutilizacaoCadastroController::NotaFiscalInutilizacaoCadastroController(
    std::shared_ptr<INotaFiscalInutilizacaoService> service, std::shared_ptr<NotaFiscalInutilizacaoBuscaController> lista,
    std::shared_ptr<INfeConfigService> nfeConfigService, Navegacao navegacao)
    : service_(std::move(service)), lista_(std::move(lista)), nfeConfigService_(std::move(nfeConfigService)),
      navegacao_(std::move(navegacao)) {
    notaInutilizada = NotaFiscalInutilizacaoStoreFactory::novo(navegacao_.idDispositivo ? navegacao_.idDispositivo() : std::nullopt);
}

void NotaFiscalInutilizacaoCadastroController::load() {
    loading = true;
    Limpar limpar{loading};
    const auto config = nfeConfigService_->getFirst();
    // The series suggested is the one set for NFC-e, or 0 without settings or without a series in
    // them.
    notaInutilizada.value()->setSerie(config ? config->serieNfce.value_or(0) : 0);
}

void NotaFiscalInutilizacaoCadastroController::save() {
    loading = true;
    Limpar limpar{loading};
    // If the voiding or the storing throws, aplicarInutilizacao is not reached and the form keeps
    // what was typed.
    aplicarInutilizacao(inutilizar(prepararInutilizacao()));
}

NotaFiscalInutilizacaoDto NotaFiscalInutilizacaoCadastroController::prepararInutilizacao() {
    const auto store = notaInutilizada.value();
    if (!store->modelo.value()) throw AppException(QString::fromUtf8("É necessário selecionar um modelo."));
    // Equal ends pass: 10 to 10 voids one number, 10 to 9 is refused.
    if (store->numeracaoFinal.value() < store->numeracaoInicial.value())
        throw AppException(QString::fromUtf8("A numeração inicial deve ser menor ou igual a numeração final."));
    // Spaces count too: 14 characters are refused, 15 pass.
    if (store->justificativa.value().size() < 15)
        throw AppException(QString::fromUtf8("A justificativa deve conter no mínimo 15 caracteres."));
    // Dated only after the checks, so a refused range keeps its earlier date.
    store->setDataInutilizacao(QDateTime::currentDateTime());
    return store->toDto();
}

void NotaFiscalInutilizacaoCadastroController::aplicarInutilizacao(const NotaFiscalInutilizacaoDto &salvo) {
    // The form now holds the record as the service returned it. Leaving the page comes last, after
    // the list has been told.
    notaInutilizada = NotaFiscalInutilizacaoStoreFactory::fromDto(salvo);
    formChanged = false;
    if (lista_) lista_->notifyOnDataChanged(std::make_shared<NotaFiscalInutilizacaoDto>(salvo), false);
    if (navegacao_.voltar) navegacao_.voltar();
}

void NotaFiscalInutilizacaoCadastroController::numeracaoNaoUtilizada() {
    // Checked before the finder opens, so missing settings raise an error instead of showing the
    // search.
    if (!nfeConfigService_->getFirst()) throw NFeConfigNotConfiguredException();
    if (!navegacao_.abrirBuscaNumeracoes) return;
    aplicarNumeracaoEscolhida(navegacao_.abrirBuscaNumeracoes());
}

void NotaFiscalInutilizacaoCadastroController::aplicarNumeracaoEscolhida(const QVariant &resultado) {
    // A finder closed without a choice gives no map, and the form stays as it was.
    if (resultado.typeId() != QMetaType::QVariantMap) return;
    const QVariantMap m = resultado.toMap();
    const auto store = notaInutilizada.value();
    observable::Action batch;
    // Each entry is optional: a missing or null one leaves its field untouched.
    const QVariant modelo = m.value(QStringLiteral("modelo"));
    if (modelo.isValid() && !modelo.isNull()) store->setModelo(modeloGetByValue(modelo.toInt()));
    const QVariant serie = m.value(QStringLiteral("serie"));
    if (serie.isValid() && !serie.isNull()) store->setSerie(serie.toInt());
    const QVariant numero = m.value(QStringLiteral("numeracao"));
    if (numero.isValid() && !numero.isNull()) {
        // The chosen number becomes both ends: 105 gives the range 105 to 105.
        store->setNumeracaoInicial(numero.toInt());
        store->setNumeracaoFinal(numero.toInt());
    }
}

QString NotaFiscalInutilizacaoCadastroController::toString() const {
    return observable::Describe("NotaFiscalInutilizacaoCadastroController")
        .field("isLoading", loading.value())
        .field("formChanged", formChanged)
        .field("notaInutilizada", notaInutilizada.value() ? notaInutilizada.value()->toString() : QString())
        .text();
}
