#pragma once

#include "app/modules/administrativo/config_mesas_comandas/controllers/config_mesas_comandas_controller.h"

#include <QWidget>

class FormTextField;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ScaffoldForm;

// "Mesas e comandas": switch, kind of service, the numbering and fee pages
// and the consumption limit. In first-steps mode it continues to the
// operators' first steps instead of closing.
class ConfigMesasComandasPage : public QWidget {
    Q_OBJECT
public:
    ConfigMesasComandasPage(std::shared_ptr<ConfigMesasComandasController> controller, bool primeirosPassos = false,
                            QWidget *parent = nullptr);
    ~ConfigMesasComandasPage() override;

    ScaffoldForm *scaffold() const { return scaffold_; }
    QCheckBox *habilitar() const { return habilitar_; }
    QRadioButton *radioTipo(EnumTipoAtendimentoConfig tipo) const;
    QPushButton *configurarMesas() const { return mesas_; }
    QPushButton *configurarComandas() const { return comandas_; }
    QPushButton *configurarTaxas() const { return taxas_; }
    QCheckBox *limitar() const { return limitar_; }
    FormTextField *limite() const { return limite_; }
    QPushButton *pular() const { return pular_; }

    // The limit field's checks while the limit is on.
    static std::optional<QString> validarLimite(const QString &text);
    // Routes the page pushes (relative to this module).
    std::function<void(const QString &)> abrirRota;
    // "PULAR": straight on when nothing changed, else after confirming.
    void pularEtapa();

private:
    void atualizar();
    struct Form;
    std::unique_ptr<Form> form_;
    std::shared_ptr<ConfigMesasComandasController> controller_;
    ScaffoldForm *scaffold_;
    QCheckBox *habilitar_;
    QRadioButton *radioMesas_;
    QRadioButton *radioComandas_;
    QLabel *nomeMesas_;
    QLabel *nomeComandas_;
    QPushButton *mesas_;
    QPushButton *comandas_;
    QPushButton *taxas_;
    QCheckBox *limitar_;
    FormTextField *limite_;
    QPushButton *pular_ = nullptr;
    bool primeirosPassos_;
};
