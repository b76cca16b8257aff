#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/stores/autorizacao_obter_xml_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>

class FormTextField;
class NfeConfigController;
class QToolButton;

// "CPF/CNPJ autorizado": one entry of the fiscal settings' authorised list.
// Edits the store it is given (callers pass a clone); nothing is stored until
// the settings are saved.
class AutorizacaoObterXmlDialog : public DefaultDialog {
    Q_OBJECT
public:
    AutorizacaoObterXmlDialog(NfeConfigController &controller, std::shared_ptr<AutorizacaoObterXmlStore> store,
                              QWidget *parent = nullptr);
    using DefaultDialog::show;
    // Modal; a tap outside does not close it. No store: a new entry.
    static void show(QWidget *ctx, NfeConfigController &controller,
                     std::shared_ptr<AutorizacaoObterXmlStore> store = nullptr);

    // "CONFIRMAR": false while it stays open (invalid field or a refusal shown to the user).
    bool confirmar();
    // Throws the user's message when the list already holds the same text live.
    static void verificarDuplicado(const NfeConfigController &controller, const AutorizacaoObterXmlStore &store);

    // Where a refused confirmation is shown (the error dialog by default).
    std::function<void(QWidget *, const QString &)> mostrarErro;

    FormTextField *campo() const { return campo_; }
    QToolButton *limpar() const { return limpar_; }
    const std::shared_ptr<AutorizacaoObterXmlStore> &store() const { return store_; }

private:
    DefaultDialogOptions opcoes();
    NfeConfigController &controller_;
    std::shared_ptr<AutorizacaoObterXmlStore> store_;
    FormTextField *campo_;
    QToolButton *limpar_;
};
