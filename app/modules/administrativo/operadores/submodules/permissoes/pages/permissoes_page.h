#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/controllers/permissoes_controller.h"

#include <QWidget>

class QCheckBox;
class FormTextField;
class ScaffoldForm;

// "Restrições de acesso": the restrictions for non-administrators and the
// discount cap.
class PermissoesPage : public QWidget {
    Q_OBJECT
public:
    explicit PermissoesPage(std::shared_ptr<PermissoesController> controller, QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *limiteDesconto() const { return limite_; }
    QCheckBox *checkBox(const QString &objectName) const;

    // The percentage field's checks: a pt_BR number from 0 to 100.
    static std::optional<QString> validarLimite(const QString &text);

private:
    void afterLoad();
    std::shared_ptr<PermissoesController> controller_;
    ScaffoldForm *scaffold_;
    FormTextField *limite_;
    QList<QCheckBox *> boxes_;
};
