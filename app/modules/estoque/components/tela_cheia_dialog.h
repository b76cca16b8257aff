#pragma once

#include <QDialog>
#include <QVariant>

#include <functional>

class QToolButton;

// A dialog over the whole window it opens from, with its own bar: a leading
// button that leaves without an answer, the title and a check-mark action.
// It answers the value it closes with (none: left).
class TelaCheiaDialog : public QDialog {
    Q_OBJECT
public:
    struct Params {
        QString titulo;
        QString dicaSair;   // "Fechar", "Voltar"
        bool sairComSeta = false;
        QString dicaAcao;  // "Adicionar", "Salvar"
        std::function<void()> onAcao;
    };
    TelaCheiaDialog(QWidget *conteudo, Params params, QWidget *parent = nullptr);

    void closeWith(const QVariant &value);
    QVariant answer() const { return answer_; }
    QVariant execAnswer();
    QToolButton *botaoSair() const { return sair_; }
    QToolButton *botaoAcao() const { return acao_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QVariant answer_;
    QToolButton *sair_;
    QToolButton *acao_;
};
