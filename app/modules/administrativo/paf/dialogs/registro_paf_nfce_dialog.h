#pragma once

#include "app/modules/administrativo/paf/controllers/registro_paf_nfce_controller.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "platform/observable/observable.h"

class FiltroPeriodoWidget;
class QLabel;
class QPushButton;
class QRadioButton;

// "Registros do PAF-NFC-e": the period and the stock option of the register
// file, which "GERAR ARQUIVO" makes and hands over zipped.
class RegistroPAFNFCeDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit RegistroPAFNFCeDialog(std::shared_ptr<RegistroPAFNFCeController> controller, QWidget *parent = nullptr);
    using DefaultDialog::show;
    static void show(QWidget *ctx);

    void gerarArquivo();
    // The picker page opens in the window below: the dialog steps aside
    // (its modal run ends) and comes back with its choices when the page closes.
    void selecionarProdutos();
    FiltroPeriodoWidget *periodo() const { return periodo_; }
    QRadioButton *total() const { return total_; }
    QRadioButton *parcial() const { return parcial_; }
    QPushButton *selecionar() const { return selecionar_; }
    QLabel *quantidade() const { return quantidade_; }
    QWidget *linhaProdutos() const { return produtos_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void atualizar();
    std::shared_ptr<RegistroPAFNFCeController> c_;
    FiltroPeriodoWidget *periodo_;
    QRadioButton *total_;
    QRadioButton *parcial_;
    QWidget *produtos_;
    QLabel *quantidade_;
    QPushButton *selecionar_;
    observable::Reactions reactions_;
    bool escolherProdutos_ = false;
};
