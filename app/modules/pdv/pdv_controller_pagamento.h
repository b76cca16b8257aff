#pragma once

#include "app/modules/administrativo/instituicao_financeira/dtos/instituicao_financeira_dto.h"
#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/administrativo/pix_config/dtos/pix_config_dto.h"
#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_pos_dto.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_dtos.h"
#include "app/modules/pdv/components/caixa/sangria_suprimento_dialog.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QDateTime>
#include <QPoint>
#include <QVariant>

#include <functional>
#include <optional>

class LoadingDialogController;
class PdvController;
class QWidget;

// What the counter's payment, finalisation and till operations need beyond
// the counter's services: dialogs, navigation and the finalisation steps of
// neighbouring work. Each has a default (see padrao); tests give their own.
struct PdvPagamentoGanchos {
    // Yes/no question (title, text, confirm, cancel).
    std::function<bool(QWidget *, const QString &, const QString &, const QString &, const std::optional<QString> &)>
        confirmar;
    // The homologation warning before an NFC-e ("CONFIRMAR").
    std::function<bool(QWidget *)> confirmarHomologacao;
    // The CPF/CNPJ of the note before finalising (false stops).
    std::function<bool(QWidget *)> informarCpfCnpjNota;
    // Lets the operator choose the sale's customer.
    std::function<void(QWidget *)> selecionarCliente;
    // The finalisation step dialog (save, NFC-e, prints) with the sale's
    // record; answers the saved record, or none when the sale was not saved.
    std::function<std::optional<VendaDto>(QWidget *, bool finalizar, bool emitirNfce, VendaDto)> finalizacao;
    // One charge on a linked app, run behind its step; the form's record and
    // (position, total). Throws OperationCanceledException when the user backs out.
    std::function<std::pair<PagamentoIntegradoPOSDto, TransacaoHubDto>(
        QWidget *, const VendaFormaPagamentoDto &, std::pair<int, int>, const std::shared_ptr<LoadingDialogController> &,
        const std::vector<PagamentoIntegradoPOSDto> &)>
        cobrar;
    // A new connection to the payment hub (PagamentoHub::novo with the
    // hub context and settings of the installation); none: no linked apps here.
    std::function<std::shared_ptr<class PagamentoHub>()> novoHub;
    // The refund of a transaction through the hub.
    std::function<TransacaoHubDto(const PagamentoIntegradoPOSDto &, const VendaFormaPagamentoDto &)> cancelarTransacao;
    // The card-data dialog; none when cancelled.
    std::function<FormaPagamentoPtr(QWidget *, const std::vector<InstituicaoFinanceiraDto> &,
                                    const std::optional<NfeConfigDto> &, FormaPagamentoPtr)>
        informarDadosPos;
    std::function<std::vector<InstituicaoFinanceiraDto>()> instituicoes;
    // Opens a route and calls back when it closes (at once when a guard refused it).
    std::function<void(const QString &rota, std::function<void()> aoFechar)> abrirRota;
    // Closes the page that holds the widget (the one whose handler asks), never another.
    std::function<void(QWidget *naPagina)> fecharPagina;
    // Closes the pages above the route (by its path prefix); without it below,
    // only the current page closes.
    std::function<void(const QString &rota)> voltarPara;
    std::function<void(QWidget *, SangriaSuprimentoType, double valorEmCaixa)> sangriaSuprimento;
    // Runs the charging steps; answers whether the operation finished.
    std::function<bool(QWidget *, const QList<std::shared_ptr<class StepStore>> &,
                       const std::shared_ptr<LoadingDialogController> &)>
        passosCobranca;

    // Opens a route with arguments; the callback gets what the page answered
    // (a null QVariant when a guard refused it).
    std::function<void(const QString &rota, const QVariant &argumentos, std::function<void(const QVariant &)> aoFechar)>
        navegar;
    // The usage event "Venda" of a stored sale (products in a grid or a list).
    std::function<void(bool grid, const VendaDto &)> eventoVenda;
    // "Cliente não cadastrado": true to search the register, false to register the typed customer.
    std::function<bool(QWidget *, const VendaClienteStore &)> clienteNaoCadastrado;
    // The customer menu at the tap position: "Buscar", "Abrir cadastro" or "Limpar"; none when closed.
    std::function<std::optional<QString>(QWidget *, const QPoint &, bool abrirCadastro)> menuCliente;
    // The static Pix key's QR codes (settings, instalments, origin "VENDA" or
    // "DELIVERY", the page's print); true when confirmed, none when cancelled.
    std::function<std::optional<bool>(QWidget *, const PixConfigDto &, const QList<double> &, const QString &origem,
                                      std::function<void(const QString &, int, int, const QString &)> imprimir)>
        qrCodePix;
    // How many stored sales a registered customer has; none: the count is not kept.
    std::function<int(const QString &idCliente)> qtdVendasPorCliente;

    static std::shared_ptr<PdvPagamentoGanchos> padrao();
};

// The counter controller's work on the payment forms of the sale in progress.
namespace pdv_pagamento {

// A new form of the sale: fresh record fields, this device, the sale's id.
FormaPagamentoPtr novaFormaPagamento(const VendaStore &venda, EnumFormaPagamento forma, double valor, bool modificado,
                                     std::optional<QDateTime> vencimento, const QString &idDispositivo);

// Appends a form when the value is above 0 (a payment store is created when
// the sale has none). `dadosPos` asks the card data of a card form first and
// throws OperationCanceledException when closed: then nothing is added.
void adicionarFormaPagamento(VendaStore &venda, EnumFormaPagamento forma, double valor, bool modificado,
                             std::optional<QDateTime> vencimento, const QString &idDispositivo,
                             const std::function<void(const FormaPagamentoPtr &)> &dadosPos);

// Removes a form: a new one leaves the list, a stored one is marked deleted
// and cancelled by the user. Fails with "Venda sem pagamento.".
void removerFormaPagamento(VendaStore &venda, const FormaPagamentoPtr &forma);

// The payment the page starts with: for a sale that is not a table or tab
// sale, one unfixed cash form of the whole total. Answers the copy of the
// earlier payment to restore.
PagamentoPtr prepararPagamento(VendaStore &venda, const QString &idDispositivo);

// The forms to charge on a linked app: card or Pix, without an active transaction.
QList<FormaPagamentoPtr> formasParaCobrar(const VendaStore &venda);

// After the page closed: a payment with new forms left is replaced by the
// earlier one, except the forms holding an active terminal transaction,
// which are kept so that money taken on a terminal is never dropped.
void restaurarPagamento(VendaStore &venda, const PagamentoPtr &anterior);

// Opens a route and waits, with the event loop running, until its page answers.
QVariant esperarRota(PdvPagamentoGanchos &g, const QString &rota, const QVariant &argumentos = {});

// The customer of a store-credit sale typed at the counter (no register id):
// "Cliente não cadastrado" searches the register (`selecionar`) or registers
// it behind "Salvando cliente..."; its delivery address stays on the sale.
void registrarClienteDaVenda(PdvController &c, QWidget *ctx, const std::function<void(QWidget *)> &selecionar);

}  // namespace pdv_pagamento
