#pragma once

#include "app/modules/administrativo/ponto_impressao_config/controllers/ponto_impressao_config_cadastro_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <vector>

class FormTextField;
class NumeroColunasWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class TamanhoBobinaImpressoraWidget;

// "Ponto de impressão": name, routed products, the network printer with a
// test ticket, and the link to the kitchen display.
class PontoImpressaoConfigCadastroPage : public QWidget {
    Q_OBJECT
public:
    PontoImpressaoConfigCadastroPage(std::shared_ptr<PontoImpressaoConfigCadastroController> controller,
                                     std::optional<PontoImpressaoConfigDto> ponto = std::nullopt, bool podeDeletar = true,
                                     QWidget *parent = nullptr);

    // The cloud-sync prompt for a feature that needs it: true when sync is on
    // afterwards. Until the cloud-sync settings offer theirs, a notice.
    using HabilitarBaseDialog = std::function<bool(QWidget *ctx, const QString &nomeAplicativo)>;
    static void setHabilitarBaseDialog(HabilitarBaseDialog dialog);

    ScaffoldForm *scaffold() const { return scaffold_; }
    PontoImpressaoConfigCadastroController *controller() const { return controller_.get(); }
    FormTextField *nome() const { return nome_; }
    QPushButton *produtos() const { return produtos_; }
    QCheckBox *habilitarImpressao() const { return habilitar_; }
    FormTextField *servidor() const { return servidor_; }
    FormTextField *porta() const { return porta_; }
    TamanhoBobinaImpressoraWidget *tamanhoBobina() const { return bobina_; }
    QCheckBox *aumentarFonte() const { return fonte_; }
    NumeroColunasWidget *colunas() const { return colunas_; }
    QPushButton *botaoTeste() const { return teste_; }
    QCheckBox *habilitarKds() const { return kds_; }
    FormTextField *codigoVinculacao() const { return codigo_; }
    QPushButton *vincular() const { return vincular_; }
    QWidget *vinculado() const { return vinculado_; }
    QPushButton *desvincular() const { return desvincular_; }

    void escolherProdutos();
    void imprimirTeste();
    void vincularKds();
    void desvincularKds();

private:
    void atualizar();
    std::shared_ptr<PontoImpressaoConfigCadastroController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    FormTextField *nome_ = nullptr;
    QPushButton *produtos_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
    FormTextField *servidor_ = nullptr;
    FormTextField *porta_ = nullptr;
    TamanhoBobinaImpressoraWidget *bobina_ = nullptr;
    QCheckBox *fonte_ = nullptr;
    NumeroColunasWidget *colunas_ = nullptr;
    QPushButton *teste_ = nullptr;
    QCheckBox *kds_ = nullptr;
    QWidget *naoVinculado_ = nullptr;
    FormTextField *codigo_ = nullptr;
    QPushButton *vincular_ = nullptr;
    QWidget *vinculado_ = nullptr;
    QLabel *vinculadoTexto_ = nullptr;
    QPushButton *desvincular_ = nullptr;
    std::vector<QPropertyNotifier> observadores_;
};
