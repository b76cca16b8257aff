#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "platform/observable/observable.h"

// The operator chosen in a filter; opens /operador/buscar. A listing whose
// logged operator is not an administrator presets it and locks the picker
// (operadorAdmin false).
class OperadorBuscaWidgetController : public RecordBuscaController<OperadorDto> {
public:
    OperadorBuscaWidgetController();

    QProperty<std::optional<OperadorDto>> &operador = record;
    QProperty<bool> operadorAdmin{true};
    QProperty<std::optional<QString>> idOperador;

    void setOperador(std::optional<OperadorDto> value) { set(std::move(value)); }
    void setOperadorAdmin(bool value) { operadorAdmin = value; }
    void selecionarOperador(std::function<void()> done = {}) { selecionar(std::move(done)); }
    QString toString() const;
};

// The heading and field label are the page's ("Usuário", "Atendente",
// "Operador", "Autorizador"); shows the operator's name.
class OperadorBuscaWidget : public RecordBuscaWidget {
    Q_OBJECT
public:
    OperadorBuscaWidget(OperadorBuscaWidgetController &controller, const QString &label, QWidget *parent = nullptr);

private:
    observable::Reactions reactions_;
};
