#pragma once

#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/stores/finalizacao_atendimento_store.h"

#include <QProperty>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class FinalizarAtendimentosController;

// The search field of the finalising screen with its suggestions, which
// never offer an entry already chosen.
class BuscarAtendimentos : public QWidget {
    Q_OBJECT
public:
    BuscarAtendimentos(std::shared_ptr<FinalizarAtendimentosController> controller, QWidget *parent = nullptr);
    QLineEdit *campo() const { return campo_; }
    QListWidget *sugestoes() const { return sugestoes_; }
    QLabel *avisoSugestoes() const { return aviso_; }
    std::vector<FinalizacaoAtendimentoPtr> getSuggestions(const QString &texto);
    void onSelected(const FinalizacaoAtendimentoPtr &atendimento);
    // Enter in the focused field: the exact entry, else the only one found.
    void submeter();
    void atualizarSugestoes();

private:
    std::shared_ptr<FinalizarAtendimentosController> controller_;
    QLineEdit *campo_;
    QListWidget *sugestoes_;
    QLabel *aviso_;
    std::vector<FinalizacaoAtendimentoPtr> atuais_;
};

// Gathers the tabs and loose services to be paid together: every key typed
// on the page lands in the search field, Enter chooses, F9 finalises.
class FinalizarAtendimentosPage : public QWidget {
    Q_OBJECT
public:
    explicit FinalizarAtendimentosPage(std::shared_ptr<FinalizarAtendimentosController> controller, QWidget *parent = nullptr);
    ~FinalizarAtendimentosPage() override;

    BuscarAtendimentos *busca() const { return busca_; }
    QPushButton *botaoFinalizar() const { return finalizar_; }
    QWidget *lista() const { return lista_; }
    QLabel *vazio() const { return vazio_; }
    const std::shared_ptr<FinalizarAtendimentosController> &controller() const { return controller_; }

    void finalizar();
    void onSubmitted(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void atualizarLista();

    std::shared_ptr<FinalizarAtendimentosController> controller_;
    BuscarAtendimentos *busca_;
    QScrollArea *area_;
    QWidget *lista_;
    QVBoxLayout *linhas_;
    QLabel *vazio_;
    QPushButton *finalizar_;
    QPropertyNotifier notifier_;
};
