#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/stores/operador_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QProperty>

#include <memory>

class AppController;

// The operators offered as the attendant of a sale's new items.
class AdicionarOperadorVendaItemDialogController {
public:
    explicit AdicionarOperadorVendaItemDialogController(std::shared_ptr<IOperadorService> operadorService);

    QProperty<QList<std::shared_ptr<OperadorStore>>> operadores;

    // Refills operadores with the current operators, in the service's order.
    void load();
    void preencher(const std::vector<OperadorDto> &registros);
    QString toString() const;

    const std::shared_ptr<IOperadorService> &operadorService() const { return operadorService_; }

private:
    std::shared_ptr<IOperadorService> operadorService_;
};

// "Selecione o atendente": one row per operator; a click answers it.
class AdicionarOperadorVendaItemDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit AdicionarOperadorVendaItemDialog(std::shared_ptr<AdicionarOperadorVendaItemDialogController> controller,
                                              QWidget *parent = nullptr);

    using DefaultDialog::show;
    // Loads the operators; with more than one asks which, else answers the
    // logged operator (nothing when nobody is logged in). A failure of the
    // load passes on and no dialog opens.
    static std::shared_ptr<OperadorStore> show(QWidget *ctx, std::shared_ptr<IOperadorService> operadorService,
                                               const AppController &app);

    void escolher(int indice);
    std::shared_ptr<OperadorStore> escolhido() const { return escolhido_; }

private:
    std::shared_ptr<AdicionarOperadorVendaItemDialogController> controller_;
    std::shared_ptr<OperadorStore> escolhido_;
};
