#pragma once

#include "app/shared/utils/gravacao_em_etapas.h"

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/integracoes_pedido_error_dto.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QString>

#include <string>

#include <functional>
#include <memory>

class IntegracoesPedidoErrorController;
class QLabel;
class QVBoxLayout;
class QWidget;

// What the failed-order dialogs share.
namespace pedido_error_detalhe {

// "05/03/2026 14:07, 2 horas atrás" for an ISO-8601 creation time; "" when it
// has none or it does not read.
QString realizadoEm(const QString &iso);

// A heading and its text under it, both selectable for copying.
void secao(QVBoxLayout *col, const QString &titulo, const QString &texto);
QLabel *titulo(const QString &titulo);
QWidget *divisor();
QLabel *texto(const QString &texto, int indent = 0);
// The red delete button beside the title ("Remover da lista").
QWidget *botaoRemover(std::function<void()> onPressed);
// The text of an order that did not read, as far as a dialog can hold it.
QString textoRecebido(const std::string &texto);
// The failure without its first "Exception: ".
QString erroSemPrefixo(const QString &erro);

// Behind the progress dialog: the import and the removal of its record; then
// "Pedido sincronizado com sucesso." and the detail dialog closes. A failure
// shows the error dialog and keeps the dialog open.
void sincronizar(DefaultDialog *dialog, const QString &progresso, std::function<void()> importar,
                 std::function<GravacaoEmEtapas()> remover);

}  // namespace pedido_error_detalhe

// One failed order in full: the record it shows and the list's controller.
class PedidoErrorDetalheDialog : public DefaultDialog {
    Q_OBJECT
public:
    // Asks and removes the record; it is given the dialog to close.
    using Remover = std::function<void(DefaultDialog *detalhe)>;

protected:
    PedidoErrorDetalheDialog(QWidget *conteudo, DefaultDialogOptions options,
                             std::shared_ptr<IntegracoesPedidoErrorController> controller, IntegracoesPedidoErrorDto registro,
                             QWidget *parent)
        : DefaultDialog(conteudo, std::move(options), parent), controller_(std::move(controller)), registro_(std::move(registro)) {}

    std::shared_ptr<IntegracoesPedidoErrorController> controller_;
    IntegracoesPedidoErrorDto registro_;
};
