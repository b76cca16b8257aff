// The counter's finalisation stepper, the buyer's document on the note and the
// fiscal switches of the counter.
#include "app/modules/pdv/pdv_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/components/cliente/cpf_cnpj_nota.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/dialog_confirmar_homologacao.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_nota_dialog.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"

namespace {

// Makes a fresh action object for each call. The sale is taken once, at this moment, while the
// company data and the CPF limit are read through the lambdas when the actions need them. Since
// those lambdas hold the controller by reference, the object must not outlive it, and one kept
// across a change of sale still works on the earlier sale.
CpfCnpjNotaAcoes acoesCpfCnpj(PdvController &c) {
    CpfCnpjNotaAcoes::Dependencias d;
    d.venda = c.venda.value();
    d.clientes = c.dependencias().clienteService;
    d.dadosEmpresa = [&c] { return c.dadosEmpresa; };
    d.definirLimiteCpf = [&c] { return c.definirLimiteCpf; };
    d.valorLimiteCpf = [&c] { return c.valorLimiteCpf; };
    return CpfCnpjNotaAcoes(d);
}

}  // namespace

// Nothing is returned, so a document is refused only by an exception. The sale goes in as a
// snapshot, and the caller has to run this before it changes the customer.
void PdvController::_validarEmitenteEDestinatario(const QString &cpfCnpj) {
    CpfCnpjNotaAcoes::validarEmitenteEDestinatario(cpfCnpj, dadosEmpresa, venda.value()->toDto());
}

void PdvController::adicionarCpfCnpjNota(const QString &texto) { acoesCpfCnpj(*this).adicionarCpfCnpjNota(texto); }

void PdvController::verificarValorLimiteCpf() { acoesCpfCnpj(*this).verificarValorLimiteCpf(); }

void PdvController::cpfCnpjNotaOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        validarCaixaAberto();
        // The actions are copied into a shared pointer because the dialog takes shared ownership
        // of them. Its answer is not looked at, so the signal goes out even after a dismissed
        // dialog; a closed till throws one step earlier and gives neither.
        InformarCpfCnpjNotaDialog::show(ctx, std::make_shared<CpfCnpjNotaAcoes>(acoesCpfCnpj(*this)));
        emit vendaAlterada();
    });
}

// True means the finalisation may go on, false that the operator cancelled. A sale without a
// customer passes at once, and so does an answer left blank: the question is an offer, not a
// demand.
bool PdvController::informarCnpjCpfNotaAntesDeFinalizar(QWidget *ctx) {
    const auto cliente = venda.value()->cliente.value();
    const auto preenchido = [](const std::optional<QString> &t) { return t && !t->trimmed().isEmpty(); };
    if (!cliente || preenchido(cliente->cnpj.value()) || preenchido(cliente->cpf.value())) return true;
    const auto resposta = InformarCpfCnpjClienteNotaDialog::show(ctx);
    if (!resposta || resposta->cancelado) return false;
    if (resposta->cpfCnpj.trimmed().isEmpty()) return true;
    _validarEmitenteEDestinatario(resposta->cpfCnpj);
    // Reached only with a document that passed the check above, because this call updates the
    // customer's record through the service. The customer it returns is then set on the sale.
    venda.value()->setCliente(d_.clienteService->atualizarCnpjCpfCliente(resposta->cpfCnpj, cliente));
    return true;
}

// The date alone decides the direction: with a value the counter enters contingency and goes
// offline, without one it returns to normal emission and goes online.
void PdvController::atualizarNfcConfingenciaOffline(std::optional<QDateTime> dataHora, const QString &justificativa) {
    std::optional<NfeConfigDto> config = nfeConfig.value();
    if (!config) throw AppException(QString::fromUtf8("Configuração da NFC-e não encontrada."));
    config->dataHoraEntradaEmContingencia = dataHora;
    // Leaving contingency keeps the last reason.
    if (dataHora) config->justificativaContingenciaNfce = justificativa;
    config->tipoEmissaoNfce = dataHora ? EnumTipoEmissaoNfce::contingencia : EnumTipoEmissaoNfce::normal;
    // Stored first, on a local copy. If the service throws, the counter's and the application's
    // settings both stay as they were.
    d_.nfeConfigService->updateNfcContingenciaOffline(*config);
    nfeConfig = config;
    if (d_.appController) {
        d_.appController->setNfeConfigDto(config);
        d_.appController->setModoOffline(dataHora.has_value());
    }
}

bool PdvController::showDialogConfirmarModoHomologacao(QWidget *ctx) { return DialogConfirmarHomologacao::show(ctx, EnumModelo::NFCe); }

bool PdvController::_finalizarNegociacaoStepper(QWidget *ctx, bool finalizar, bool emitirNota, VendaDto registro, VendaDto *salvo) {
    FinalizarNegociacaoStepper::Dependencias d;
    d.vendas = d_.vendaService;
    d.notas = vendaNotaFiscalService;
    d.notaFiscal = d_.notaFiscalService;
    d.abrirGaveta = [this] { abrirGavetaSemExibirErro(); };
    d.nfeConfig = [this] { return nfeConfig.value(); };
    // Reads the stored settings again before answering, so the steps see a change made during the
    // configuration instead of the copy loaded earlier.
    d.nfcHabilitadaAposConfig = [this] {
        carregarNfeConfig();
        return nfcHabilitada();
    };
    d.trail = [this](QWidget *c) {
        auto trail = std::make_shared<StepNotaFiscalTrail>(c, StepNotaFiscalTrail::Servicos{d_.produtoService, d_.vendaService, d_.clienteService, d_.cidadeService});
        return trail;
    };
    // Runs after the defaults are filled and before they are moved away, so it can replace any of
    // them.
    if (ajustarFinalizacao) ajustarFinalizacao(d);
    if (!ultimaVendaStore.value()) ultimaVendaStore = std::make_shared<UltimaVendaStore>();
    FinalizarNegociacaoStepper stepper(std::move(d));
    // venda goes in itself, not the sale it holds, so the steps can put the rebuilt sale there for
    // finalizarVenda to read.
    return stepper.executar(ctx, venda, *ultimaVendaStore.value(), finalizar, emitirNota, std::move(registro), salvo);
}

std::optional<VendaDto> PdvController::_finalizarNegociacao(QWidget *ctx, bool finalizar, bool emitirNota, VendaDto registro) {
    VendaDto salvo(BaseDtoFields{}, {}, 1);
    if (!_finalizarNegociacaoStepper(ctx, finalizar, emitirNota, std::move(registro), &salvo)) return std::nullopt;
    // Tells finalizarVenda that venda was already replaced; without it the sale would be built
    // from the record a second time.
    vendaSalvaPelosPassos_ = true;
    return salvo;
}

void PdvController::usarFinalizacaoFiscal(std::shared_ptr<IVendaNotaFiscalService> notas) {
    vendaNotaFiscalService = std::move(notas);
    PdvPagamentoGanchos &g = ganchos();
    g.finalizacao = [this](QWidget *ctx, bool finalizar, bool emitir, VendaDto dto) {
        return _finalizarNegociacao(ctx, finalizar, emitir, std::move(dto));
    };
    g.confirmarHomologacao = [this](QWidget *ctx) { return showDialogConfirmarModoHomologacao(ctx); };
    g.informarCpfCnpjNota = [this](QWidget *ctx) {
        if (!informarCnpjCpfNotaAntesDeFinalizar(ctx)) return false;
        const auto v = venda.value();
        // The anonymous sale, which the previous check lets through, is asked here, and only with
        // solicitarCpf on. A dialog closed without an answer counts as false and stops the
        // finalisation.
        const bool semDocumento = !v->cliente.value() && !v->cpfCnpjNotaFiscal.value().has_value();
        if (!solicitarCpf || !semDocumento) return true;
        auto acoes = std::make_shared<CpfCnpjNotaAcoes>(acoesCpfCnpj(*this));
        return InformarCpfCnpjNotaDialog::show(ctx, acoes, QStringLiteral("CONTINUAR"), QStringLiteral("VOLTAR")).value_or(false);
    };
}
