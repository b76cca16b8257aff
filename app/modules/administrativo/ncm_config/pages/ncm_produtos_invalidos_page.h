#pragma once

#include "app/modules/administrativo/ncm_config/ncm_produtos_invalidos_controller.h"
#include "platform/observable/observable.h"

#include <QWidget>

#include <functional>

class LoadWidget;
class NenhumRegistroWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class SearchBarWidget;

// "Verificação de NCM": the products whose NCM is missing or unknown to the
// tax table; one NCM typed for all selected products, saved together.
class NcmProdutosInvalidosPage : public QWidget {
    Q_OBJECT
public:
    struct Telas {
        // The NCM dialog: the typed code, or nothing when cancelled.
        std::function<std::optional<QString>(QWidget *)> editarNcm;
        // Leaves the page (after the question, when there are changes).
        std::function<void()> sair;
    };
    NcmProdutosInvalidosPage(std::shared_ptr<NcmProdutosInvalidosController> controller, Telas telas = {}, QWidget *parent = nullptr);

    NcmProdutosInvalidosController &controller() const { return *controller_; }
    SearchBarWidget *searchBar() const { return searchBar_; }
    QToolButton *salvarButton() const { return salvar_; }
    QPushButton *editarButton() const { return editar_; }
    QCheckBox *selecionarTodos() const { return todos_; }
    QList<QCheckBox *> linhas() const;
    NenhumRegistroWidget *vazio() const { return vazio_; }

    void carregar();
    // The save button: write, "Salvo com sucesso", reload. False when it failed.
    bool salvar();
    void editarNcm();
    // The back request: asks first when there are changes; true when the page was left.
    bool voltar();

private:
    void redesenhar();
    std::shared_ptr<NcmProdutosInvalidosController> controller_;
    Telas telas_;
    SearchBarWidget *searchBar_;
    QToolButton *salvar_;
    QPushButton *editar_;
    QWidget *conteudo_;
    QVBoxLayout *lista_;
    QScrollArea *scroll_;
    QCheckBox *todos_ = nullptr;
    NenhumRegistroWidget *vazio_;
    LoadWidget *carregando_;
    std::vector<observable::Reaction> reacoes_;
    std::vector<observable::Reaction> reacoesLinhas_;
};
