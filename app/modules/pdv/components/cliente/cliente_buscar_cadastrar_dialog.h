#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

class VendaClienteStore;

// "Cliente não cadastrado": a customer typed on the sale but not registered;
// search the register (true) or register it (false).
class ClienteBuscarCadastrarDialog : public DefaultDialog {
    Q_OBJECT
public:
    ClienteBuscarCadastrarDialog(const VendaClienteStore &cliente, QWidget *parent = nullptr);
    using DefaultDialog::show;
    static bool show(QWidget *ctx, const VendaClienteStore &cliente);
    // The label and value of each line shown, in order.
    static QList<QPair<QString, QString>> linhas(const VendaClienteStore &cliente);
};
