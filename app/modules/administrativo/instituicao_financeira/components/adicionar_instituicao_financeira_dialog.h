#pragma once

#include "app/modules/administrativo/instituicao_financeira/stores/instituicoes_financeiras_lista.h"
#include "app/shared/components/dialogs/default_dialog.h"

class FormTextField;
class QCheckBox;

// "Instituição financeira": name, CNPJ and the default mark of one institution
// of the fiscal settings' list. Edits the store it is given (callers pass a clone).
class AdicionarInstituicaoFinanceiraDialog : public DefaultDialog {
    Q_OBJECT
public:
    AdicionarInstituicaoFinanceiraDialog(IInstituicoesFinanceirasLista &lista, InstituicaoFinanceiraStorePtr store,
                                         QWidget *parent = nullptr);
    using DefaultDialog::show;
    // Modal; a tap outside does not close it. No store: a new institution.
    static void show(QWidget *ctx, IInstituicoesFinanceirasLista &lista, InstituicaoFinanceiraStorePtr store = nullptr);

    // "CONFIRMAR": validate, store the fields, check the list, add or change, close.
    // False when it stays open (invalid form or a duplicate, shown to the user).
    bool confirmar();
    // The duplicate check against the list (throws the user's message).
    static void verificarDuplicados(const IInstituicoesFinanceirasLista &lista, const InstituicaoFinanceiraStore &store);

    // Where a refused confirmation is shown (the error dialog by default).
    std::function<void(QWidget *, const QString &)> mostrarErro;

    FormTextField *nome() const { return nome_; }
    FormTextField *cnpj() const { return cnpj_; }
    QCheckBox *padrao() const { return padrao_; }
    const InstituicaoFinanceiraStorePtr &store() const { return store_; }

private:
    DefaultDialogOptions opcoes();
    IInstituicoesFinanceirasLista &lista_;
    InstituicaoFinanceiraStorePtr store_;
    QWidget *form_;
    FormTextField *nome_;
    FormTextField *cnpj_;
    QCheckBox *padrao_;
};
