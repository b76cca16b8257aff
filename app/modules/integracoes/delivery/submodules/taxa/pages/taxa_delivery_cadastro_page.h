#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/controllers/taxa_delivery_cadastro_controller.h"

#include <QWidget>

#include <optional>

class FormTextField;

// "Taxa de entrega": name and amount of a fee (a new one when none is given).
class TaxaDeliveryCadastroPage : public QWidget {
    Q_OBJECT
public:
    TaxaDeliveryCadastroPage(std::shared_ptr<TaxaDeliveryCadastroController> controller,
                             std::optional<TaxaDeliveryDto> taxa = std::nullopt, QWidget *parent = nullptr);
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *nome() const { return nome_; }
    FormTextField *valor() const { return valor_; }

    // The amount's checks, in order: required, a number, at most 999.999.999.999.
    static std::optional<QString> validarValor(const QString &text);

private:
    std::shared_ptr<TaxaDeliveryCadastroController> controller_;
    ScaffoldForm *scaffold_;
    FormTextField *nome_;
    FormTextField *valor_;
};
