#pragma once

#include "app/modules/fornecedor/dtos/fornecedor_dto.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"

// The supplier chosen in a filter or form; opens /configuracoes/fornecedor/buscar.
class FornecedorBuscaWidgetController : public RecordBuscaController<FornecedorDto> {
public:
    FornecedorBuscaWidgetController() : RecordBuscaController(busca_routes::fornecedor()) {}

    QProperty<std::optional<FornecedorDto>> &fornecedor = record;
    void setFornecedor(std::optional<FornecedorDto> value) { set(std::move(value)); }
    void selecionarFornecedor(std::function<void()> done = {}) { selecionar(std::move(done)); }
    QString toString() const;
};

// "Fornecedor" above the picker; the trade name is shown when the element
// starts and after each completed selection.
class FornecedorBuscaWidget : public RecordBuscaWidget {
    Q_OBJECT
public:
    explicit FornecedorBuscaWidget(FornecedorBuscaWidgetController &controller, QWidget *parent = nullptr);
};
