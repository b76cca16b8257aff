#pragma once

#include "app/modules/administrativo/paf/controllers/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_controller.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QDate>

class DropDownButtonWidget;
class FormTextField;

// "Saídas identificadas pelo CPF/CNPJ do PAF-NFC-e": month, year and an
// optional CPF/CNPJ of the file, which "GERAR ARQUIVO" makes and hands over.
// It opens on the month before the current one.
class VendasIdentificadasPeloCpfCnpjPAFNFCeDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit VendasIdentificadasPeloCpfCnpjPAFNFCeDialog(std::shared_ptr<VendasIdentificadasPeloCpfCnpjPAFNFCeController> controller,
                                                        QWidget *parent = nullptr);
    using DefaultDialog::show;
    static void show(QWidget *ctx);

    void gerarArquivo();
    DropDownButtonWidget *mes() const { return mes_; }
    DropDownButtonWidget *ano() const { return ano_; }
    FormTextField *cpfCnpj() const { return cpfCnpj_; }

    // From the fiscal menu's clock, at each reading.
    static QDate hoje();
    static QDate primeiroDiaDoMes();
    static QDate mesPassado();

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::shared_ptr<VendasIdentificadasPeloCpfCnpjPAFNFCeController> c_;
    DropDownButtonWidget *mes_;
    DropDownButtonWidget *ano_;
    FormTextField *cpfCnpj_;
};
