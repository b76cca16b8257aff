#pragma once

#include "app/modules/estoque/submodules/entrada_manual/components/adicionar_item_entrada_manual_widget.h"
#include "app/modules/estoque/submodules/entrada_manual/controllers/entrada_manual_controllers.h"
#include "app/shared/components/layout/default_orientation_builder.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

class ButtonWidget;
class LoadWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The supplier, the items and the total of the entry; in the small layout
// also the button that opens the add-item dialog.
class ListagemItensEntradaManualWidget : public QWidget {
    Q_OBJECT
public:
    ListagemItensEntradaManualWidget(std::shared_ptr<EntradaManualCadastroController> controller, bool telaPequena,
                                     std::function<void()> onGerenciaCustos, QWidget *parent = nullptr);

    QPushButton *botaoFornecedor() const { return fornecedor_; }
    QLabel *nomeFornecedor() const { return nome_; }
    QLabel *total() const { return total_; }
    ButtonWidget *botaoGerenciaCustos() const { return gerencia_; }
    ButtonWidget *botaoAdicionarProduto() const { return adicionarProduto_; }
    QScrollArea *lista() const { return scroll_; }
    // The remove button of each row, top first.
    QList<QToolButton *> botoesRemover() const;
    // The texts of each row: description, groups, quantity x cost, total.
    QList<QStringList> linhas() const;

private:
    void montar();
    void ligarEntrada();
    std::shared_ptr<EntradaManualCadastroController> controller_;
    QPushButton *fornecedor_;
    QLabel *nome_;
    QScrollArea *scroll_;
    QVBoxLayout *itens_;
    QLabel *total_;
    ButtonWidget *gerencia_;
    ButtonWidget *adicionarProduto_ = nullptr;
    observable::Reactions reacoes_;
    observable::Reactions reacoesEntrada_;
};

// "Entrada manual": builds a new entry or reopens a stored one. The entry is
// stored only by the cost review ("Gerência de custos"), whose result closes
// the form.
class EntradaManualCadastroPage : public QWidget {
    Q_OBJECT
public:
    EntradaManualCadastroPage(std::shared_ptr<EntradaManualCadastroController> controller,
                              std::optional<QString> idEntrada, QWidget *parent = nullptr);

    EntradaManualCadastroController &controller() const { return *controller_; }
    ListagemItensEntradaManualWidget *listagem() const;
    AdicionarItemEntradaManualWidget *adicionarItem() const;
    QToolButton *botaoExcluir() const { return excluir_; }

    // Where the page goes (the navigator by default).
    std::function<void()> fechar;

    void gerenciaCustos();
    void excluir();
    // A back request: asks first when the entry was changed.
    void voltar();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carregar(const std::optional<QString> &id);
    void abrirGerenciaCusto();
    void atualizarExcluir();
    std::shared_ptr<EntradaManualCadastroController> controller_;
    OrientationController orientacao_;
    QStackedWidget *corpo_;
    LoadWidget *carregando_;
    DefaultOrientationBuilder *layouts_;
    QToolButton *excluir_;
    observable::Reactions reacoes_;
};
