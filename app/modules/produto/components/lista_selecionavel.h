#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QProperty>

#include <functional>
#include <vector>

class QStackedLayout;

// The rows of a ListaSelecionavel: "Selecionar todos" (row 0) and one check
// row per entry. A row's text is made when the row is first shown.
class ListaSelecionavelModelo : public QAbstractListModel {
    Q_OBJECT
public:
    using Texto = std::function<QString(int linha)>;
    using ModeloBase = QAbstractListModel;
    explicit ListaSelecionavelModelo(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // `quantidade` rows; `texto` makes the text of a 0-based row, `linhasDeTexto`
    // says how many lines of text each row has (its height).
    void setLinhas(int quantidade, Texto texto, std::vector<bool> marcados, std::vector<quint8> linhasDeTexto);
    int linhas() const { return int(marcados_.size()); }
    bool marcado(int linha) const { return linha >= 0 && linha < linhas() && marcados_[size_t(linha)]; }
    int linhasDeTexto(int row) const;
    bool todosMarcados() const { return linhas() > 0 && marcadas_ == linhas(); }

signals:
    // The user changed these 0-based rows to `valor`.
    void mudou(const QList<int> &linhas, bool valor);

private:
    void marcar(int linha, bool valor);
    Texto texto_;
    std::vector<bool> marcados_;
    std::vector<quint8> linhasDeTexto_;
    mutable std::vector<QString> textos_;
    mutable std::vector<bool> feitos_;
    int marcadas_ = 0;
};

// A list of check-box rows under a "Selecionar todos" row (row 0), which is
// ticked when every row is. Changing a row or "Selecionar todos" reports the
// rows and the new value; the owner keeps the ticks. Only the rows on screen
// are drawn (and their texts made), so a whole product register opens at once.
class ListaSelecionavel : public QListView {
    Q_OBJECT
public:
    explicit ListaSelecionavel(QWidget *parent = nullptr);
    // Rebuilds the rows: their texts and ticks.
    void setLinhas(const QStringList &textos, const QList<bool> &marcados);
    // The same with each text made when its row is first shown.
    void setLinhas(int quantidade, ListaSelecionavelModelo::Texto texto, std::vector<bool> marcados,
                   std::vector<quint8> linhasDeTexto);
    bool marcado(int linha) const { return modelo_->marcado(linha); }  // 0-based among the rows
    int linhas() const { return modelo_->linhas(); }
    // Rows counting "Selecionar todos" (row 0), as shown.
    int count() const { return modelo_->rowCount(); }
    QString texto(int row) const;
    Qt::CheckState estado(int row) const;
    // Where the row stands in the viewport.
    QRect retangulo(int row) const { return visualRect(modelo_->index(row)); }
    ListaSelecionavelModelo *modelo() const { return modelo_; }

signals:
    // The user changed these rows to `valor`.
    void mudou(const QList<int> &linhas, bool valor);

private:
    ListaSelecionavelModelo *modelo_;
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
