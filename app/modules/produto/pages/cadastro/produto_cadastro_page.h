#pragma once

#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/modules/produto/pages/cadastro/tour_overlay.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <memory>
#include <optional>

class AppController;
class BuscaWidget;
class ExpansionTileDefault;
class FormTextArea;
class FormTextField;
class QCheckBox;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ScaffoldForm;

// The product registration form: general data, stock and linked prices, and
// the sections of the product (multi-flavour, label scale, complements, sale
// platforms, barcodes, print point, production, taxes). Opened empty by
// "adicionar" and on a record by "atualizar"; it closes with the saved record.
class ProdutoCadastroPage : public QWidget {
    Q_OBJECT
public:
    ProdutoCadastroPage(std::shared_ptr<ProdutoCadastroController> controller, std::optional<ProdutoDto> registro,
                        std::shared_ptr<AppController> app, QWidget *parent = nullptr);
    ~ProdutoCadastroPage() override;

    ProdutoCadastroController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    QToolButton *clonarButton() const { return clonar_; }
    QToolButton *importarButton() const { return importar_; }
    // The text field with this label (the object name of every field).
    FormTextField *campo(const QString &label) const;
    QWidget *secao(const QString &nome) const;
    TourOverlay *tour() const { return tour_; }

    // Rewrites every text field from the store (after load, clone, import).
    void atualizarCampos();
    void atualizarConfiguracaoFiscalProduto();
    // Runs the save as the app bar does, without the progress dialog.
    bool salvar();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montar();
    QWidget *camposGerais();
    QWidget *secaoFiscal();
    void ligarProduto();
    void agendarPrecos();
    void escreverPrecos();
    void atualizarVisibilidade();
    void atualizarFiscal();
    void aoAlterarMargem(const QString &texto);
    void onSave();
    void clonar();
    void importar();
    void iniciarTour();
    void encerrarTour();

    std::shared_ptr<ProdutoCadastroController> controller_;
    std::shared_ptr<AppController> app_;
    bool comRegistro_ = false;
    std::shared_ptr<ProdutoStore> copiaFiscal_;
    bool sincronizarCamposFiscais_ = false;
    bool tourIniciado_ = false;

    ScaffoldForm *scaffold_ = nullptr;
    QToolButton *clonar_ = nullptr;
    QToolButton *importar_ = nullptr;
    QWidget *fotosHost_ = nullptr;
    FormTextField *descricao_ = nullptr, *custo_ = nullptr, *outros_ = nullptr, *margem_ = nullptr, *venda_ = nullptr;
    FormTextField *estoque_ = nullptr, *estoqueMinimo_ = nullptr, *ncm_ = nullptr, *exTipi_ = nullptr, *cest_ = nullptr;
    FormTextField *reducao_ = nullptr, *aliquota_ = nullptr;
    FormTextArea *detalhada_ = nullptr, *ingredientes_ = nullptr, *modoPreparo_ = nullptr;
    BuscaWidget *unidade_ = nullptr, *grupo_ = nullptr, *subgrupo_ = nullptr, *origem_ = nullptr, *csosn_ = nullptr;
    BuscaWidget *cstPisCofins_ = nullptr, *pontoImpressao_ = nullptr;
    QCheckBox *financeiro_ = nullptr, *producaoPropria_ = nullptr, *icmsPadrao_ = nullptr, *pisPadrao_ = nullptr;
    QWidget *fiscalCorpo_ = nullptr, *fiscalNota_ = nullptr, *linkPadrao_ = nullptr;
    ExpansionTileDefault *fiscal_ = nullptr, *balanca_ = nullptr, *plataformas_ = nullptr;
    QPointer<TourOverlay> tour_;
    bool precosAgendados_ = false;
    int casasEstoque_ = -1;
    std::vector<QPropertyNotifier> notifiers_, produtoNotifiers_;
};
