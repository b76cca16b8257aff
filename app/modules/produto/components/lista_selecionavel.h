#pragma once

#include <QListWidget>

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
