#pragma once

#include "app/modules/estoque/submodules/gerencia_custo/controllers/gerencia_custo_controller.h"
#include "app/shared/components/layout/default_orientation_builder.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ButtonWidget;
class FormLineEdit;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class FiltrosWidget;

// The rows as a table: the margin and the sale price are typed in place.
class GerenciaCustoLargePage : public QWidget {
    Q_OBJECT
public:
    explicit GerenciaCustoLargePage(GerenciaCustoController &controller, QWidget *parent = nullptr);
    // The fields of one row, by position in the rows shown.
    FormLineEdit *campoMargem(int linha) const { return margens_.value(linha); }
    FormLineEdit *campoPrecoVenda(int linha) const { return precos_.value(linha); }
    QLabel *celulaPrecoCusto(int linha) const { return custos_.value(linha); }
    QToolButton *botaoInfo(int linha) const { return infos_.value(linha); }
    int linhas() const { return int(margens_.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montar();
    GerenciaCustoController &controller_;
    QWidget *tabela_;
    QList<FormLineEdit *> margens_, precos_;
    QList<QLabel *> custos_;
    QList<QToolButton *> infos_;
    observable::Reactions reacoes_;
    observable::Reactions reacoesLinhas_;
};

// The rows as tiles; a tap opens the keypad dialog of the sale price.
class GerenciaCustoSmallPage : public QWidget {
    Q_OBJECT
public:
    explicit GerenciaCustoSmallPage(GerenciaCustoController &controller, QWidget *parent = nullptr);
    QWidget *tile(int linha) const { return tiles_.value(linha); }
    int linhas() const { return int(tiles_.size()); }

private:
    void montar();
    GerenciaCustoController &controller_;
    QVBoxLayout *lista_;
    QList<QWidget *> tiles_;
    observable::Reactions reacoes_;
    observable::Reactions reacoesLinhas_;
};

// "Produtos": every row or only those whose cost changed; "Filtrar" hands
// the choice on.
class GerenciaCustoFiltroWidget : public QWidget {
    Q_OBJECT
public:
    GerenciaCustoFiltroWidget(bool apenasComPrecoCustoAlterado, std::function<void(bool)> onFiltrar, QWidget *parent = nullptr);
    FiltrosWidget *painel() const { return painel_; }

signals:
    void fechar();

private:
    FiltrosWidget *painel_;
};

// "Gerência de custo": the review of one entry, finished with "Finalizar".
// It closes with the finalisation result, or with nothing when left.
class GerenciaCustoPage : public QWidget {
    Q_OBJECT
public:
    GerenciaCustoPage(std::shared_ptr<GerenciaCustoController> controller, EntradaStorePtr entrada, QWidget *parent = nullptr);

    GerenciaCustoController &controller() const { return *controller_; }
    GerenciaCustoLargePage *large() const;
    GerenciaCustoSmallPage *small() const;
    QToolButton *botaoFiltros() const { return filtros_; }
    ButtonWidget *botaoFinalizar() const { return finalizar_; }
    GerenciaCustoFiltroWidget *painelFiltros() const { return painel_; }

    // Where the page hands its result (the navigator by default).
    std::function<void(const QVariant &)> fechar;

    void finalizar();
    // A back request: asks first when something was edited.
    void voltar();
    void abrirFiltros();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void posicionarPainel();
    std::shared_ptr<GerenciaCustoController> controller_;
    OrientationController orientacao_;
    DefaultOrientationBuilder *corpo_;
    QToolButton *filtros_;
    ButtonWidget *finalizar_;
    QPointer<GerenciaCustoFiltroWidget> painel_;
};
