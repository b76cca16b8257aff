/*
 * Presents one service fee for editing in a page whose widgets are created in the constructor and
 * stay reachable through getters. The fee itself lives in the controller, which the page shares
 * with its creator.
 */
#pragma once

#include "app/modules/administrativo/config_taxa_servico/controllers/config_taxa_servico_cadastro_controller.h"

#include <QWidget>

// The header needs just pointers to these classes; code that uses the widgets must include their
// own headers.
class FormTextField;
class QCheckBox;
class QLabel;
class QRadioButton;

// "Taxa de serviço": name, kind, value and whether the fee is mandatory.
class ConfigTaxaServicoCadastroPage : public QWidget {
    Q_OBJECT
public:
    // Without taxa the page shows the fee the controller already holds, which is a blank one on a
    // new controller.
    ConfigTaxaServicoCadastroPage(std::shared_ptr<ConfigTaxaServicoCadastroController> controller,
                                  std::optional<TaxaServicoDto> taxa = std::nullopt, QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *nome() const { return nome_; }
    FormTextField *valor() const { return valor_; }
    QLabel *prefixo() const { return prefixo_; }
    QRadioButton *percentual() const { return percentual_; }
    QRadioButton *monetario() const { return monetario_; }
    QCheckBox *obrigatoria() const { return obrigatoria_; }

    // The value field's checks, in order.
    static std::optional<QString> validarValor(const QString &text);

private:
    // Needs prefixo_ to exist, so the constructor creates the label before the first call.
    void mostrarPrefixo();
    std::shared_ptr<ConfigTaxaServicoCadastroController> controller_;
    // These pointers have no initial value; the constructor sets each of them.
    ScaffoldForm *scaffold_;
    FormTextField *nome_;
    FormTextField *valor_;
    QLabel *prefixo_;
    QRadioButton *percentual_;
    QRadioButton *monetario_;
    QCheckBox *obrigatoria_;
};
