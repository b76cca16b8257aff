/*
 * Declares the settings page for the label scale: a QWidget that shares ownership of its
 * controller and keeps raw pointers to its controls. The accessors expose those controls, while
 * the product choice stays private and exporting is the one action callable from outside. The
 * widget classes are only forward declared, so a file that uses an accessor's result must include
 * that widget's header itself.
 */
#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_controller.h"

#include <QWidget>

#include <memory>

class DropDownButtonWidget;
class EtiquetaExemploWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class ScaffoldForm;

// "Balança etiquetadora": label mode, products sent to the scale and the
// product file export.
class ConfigBalancaEtiquetadoraPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigBalancaEtiquetadoraPage(std::shared_ptr<ConfigBalancaEtiquetadoraController> controller,
                                           QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    QCheckBox *habilitar() const { return habilitar_; }
    QRadioButton *peso() const { return peso_; }
    QRadioButton *valor() const { return valor_; }
    QPushButton *produtos() const { return produtos_; }
    DropDownButtonWidget *modelo() const { return modelo_; }
    QRadioButton *mgv5() const { return mgv5_; }
    QRadioButton *mgv6() const { return mgv6_; }
    QLabel *notaMgv6() const { return notaMgv6_; }
    EtiquetaExemploWidget *exemplo() const { return exemplo_; }
    QPushButton *exportar() const { return exportar_; }
    QToolButton *info() const { return info_; }

    void exportarProdutos();

private:
    void preencher();
    void selecionarProdutos();
    // The picker, then the rows whose choice changed written behind the progress.
    bool escolherEGravarProdutos();

    // Shared, so the controller lives at least as long as the page.
    std::shared_ptr<ConfigBalancaEtiquetadoraController> controller_;
    // The widget pointers start null, so an accessor answers null until the matching control has
    // been assigned.
    ScaffoldForm *scaffold_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
    QRadioButton *peso_ = nullptr, *valor_ = nullptr, *mgv5_ = nullptr, *mgv6_ = nullptr;
    QPushButton *produtos_ = nullptr, *exportar_ = nullptr;
    QToolButton *info_ = nullptr;
    DropDownButtonWidget *modelo_ = nullptr;
    QLabel *notaMgv6_ = nullptr;
    EtiquetaExemploWidget *exemplo_ = nullptr;
};
