/*
 * Declares the form page for one customer, which shares its controller and shows the store found
 * there. Private methods carry data from the store to the widgets, while the accessors expose the
 * widgets themselves.
 */
#pragma once

#include "app/modules/cliente/pages/cliente_cadastro/cliente_cadastro_controller.h"
#include "app/modules/cliente/widgets/enderecos/lista_cards_enderecos.h"

#include <QWidget>

class FormTextField;
class QToolButton;
class TelefoneFormFieldWidget;

// "Cliente": personal data, the address cards and, for a stored customer
// with open instalments, the "Financeiro" panel.
class ClienteCadastroPage : public QWidget {
    Q_OBJECT
public:
    // An empty cliente leaves the controller's current store in place; a given one replaces it.
    ClienteCadastroPage(std::shared_ptr<ClienteCadastroController> controller, std::optional<ClienteDto> cliente,
                        QWidget *parent = nullptr);

    // The accessors return bare pointers to widgets that belong to the page's widget tree, so
    // callers must not delete them or use them after the page is gone.
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *nome() const { return nome_; }
    FormTextField *email() const { return email_; }
    FormTextField *cpfCnpj() const { return cpfCnpj_; }
    FormTextField *ie() const { return ie_; }
    FormTextField *rg() const { return rg_; }
    TelefoneFormFieldWidget *telefone() const { return telefone_; }
    QToolButton *enviarEmail() const { return enviarEmail_; }
    ListaCardsEnderecos *enderecos() const { return cards_; }
    QWidget *financeiro() const { return financeiro_; }

private:
    void updateTextControllers();
    void onCpfOuCnpjChange(const QString &text);
    void atualizarBotoes();
    // Needs the layout that the constructor gives financeiro_.
    void montarFinanceiro();

    std::shared_ptr<ClienteCadastroController> controller_;
    ScaffoldForm *scaffold_;
    FormTextField *nome_, *email_, *cpfCnpj_, *ie_, *rg_;
    TelefoneFormFieldWidget *telefone_;
    QToolButton *enviarEmail_;
    ListaCardsEnderecos *cards_;
    QWidget *financeiro_;
};
