#pragma once

#include <QListWidget>
#include <QProperty>

class QStackedLayout;

#include <functional>

// A list of check-box rows under a "Selecionar todos" row (row 0), which is
// ticked when every row is. Changing a row or "Selecionar todos" reports the
// rows and the new value; the owner keeps the ticks.
class ListaSelecionavel : public QListWidget {
    Q_OBJECT
public:
    explicit ListaSelecionavel(QWidget *parent = nullptr);
    // Rebuilds the rows: their texts and ticks.
    void setLinhas(const QStringList &textos, const QList<bool> &marcados);
    // Appends one row.
    void acrescentar(const QString &texto, bool marcado);
    bool marcado(int linha) const;  // 0-based among the rows (not "Selecionar todos")
    int linhas() const { return qMax(0, count() - 1); }
    QListWidgetItem *linha(int i) const { return item(i + 1); }

signals:
    // The user changed these rows to `valor`.
    void mudou(const QList<int> &linhas, bool valor);

private:
    void itemMudou(QListWidgetItem *item);
    void atualizarTodos();
    bool silencioso_ = false;
};

// True while the work of its scope runs (also when it throws).
struct Carregando {
    QProperty<bool> &flag;
    explicit Carregando(QProperty<bool> &f) : flag(f) { flag = true; }
    ~Carregando() { flag = false; }
};

// The body of a check-list page: loading, the empty state, or the rows.
// Answers whether the rows are shown (the caller then fills them).
bool mostrarCorpo(QStackedLayout *body, QWidget *loading, QWidget *vazio, QWidget *conteudo, bool carregando, bool semLinhas);
