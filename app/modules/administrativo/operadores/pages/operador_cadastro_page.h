/*
 * Declares the page that edits one operator, along with accessors to its widgets. The constructor
 * builds every widget and the controller holds the data, so the page itself keeps little more than
 * pointers. Some of those widgets exist in just one of the two modes chosen by primeirosPassos.
 */
#pragma once

#include "app/modules/administrativo/operadores/pages/operador_cadastro_controller.h"

#include <QMetaType>
#include <QWidget>

#include <memory>
#include <optional>

// Lets an OperadorDto travel inside a QVariant.
Q_DECLARE_METATYPE(OperadorDto)

class FormTextField;
class QCheckBox;
class QLabel;
class QRadioButton;
class ScaffoldForm;
class SenhaFormFieldWidget;

// "Usuário": a new operator, an existing one, or the first operator of a new
// installation (always an administrator).
class OperadorCadastroPage : public QWidget {
    Q_OBJECT
public:
    OperadorCadastroPage(std::shared_ptr<OperadorCadastroController> controller, std::optional<OperadorDto> operador,
                         bool podeSalvarComoCaixaOuAtendente, bool primeirosPassos, QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *nome() const { return nome_; }
    FormTextField *login() const { return login_; }
    SenhaFormFieldWidget *senha() const { return senha_; }
    SenhaFormFieldWidget *confirmacao() const { return confirmacao_; }
    FormTextField *comissao() const { return comissao_; }
    QCheckBox *habilitarControle() const { return habilitar_; }
    QRadioButton *funcao(EnumFuncaoOperador f) const;

    static std::optional<QString> validarComissao(const QString &text);

private:
    void ajustarHabilitados();
    void pular();
    void excluir();
    // Shared ownership keeps the controller alive for the field callbacks, which capture it as a
    // raw pointer.
    std::shared_ptr<OperadorCadastroController> controller_;
    bool primeirosPassos_;
    ScaffoldForm *scaffold_;
    FormTextField *nome_;
    FormTextField *login_;
    SenhaFormFieldWidget *senha_;
    SenhaFormFieldWidget *confirmacao_;
    FormTextField *comissao_;
    // Created in the first run only, as is nota_; both stay null otherwise, so test them before
    // use.
    QCheckBox *habilitar_ = nullptr;
    QLabel *nota_ = nullptr;
    // Empty in the first run, where the role is not offered.
    QList<QRadioButton *> funcoes_;
};
