/*
 * Shows a long list of check rows under a "select all" row while making as little text as
 * possible. The model keeps ticks, line counts and cached texts in parallel vectors indexed from
 * 0, so view row n stands for entry n - 1. The delegate derives heights from the line counts
 * alone, and a text is built when the view asks to display it. A tick change goes through setData,
 * which updates the ticks, refreshes the affected rows and emits mudou, which the view passes on
 * to its owner.
 */
#include "app/modules/produto/components/lista_selecionavel.h"

#include <QStackedLayout>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QString kTodos = QStringLiteral("Selecionar todos");

// Heights from the number of text lines, so that laying out every row never
// makes or measures a row's text.
class Delegado : public QStyledItemDelegate {
public:
    Delegado(ListaSelecionavelModelo *modelo, QObject *parent) : QStyledItemDelegate(parent), modelo_(modelo) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // The measurements are kept until the font changes, so laying out thousands of rows costs
        // one real measurement.
        if (umaLinha_.isEmpty() || option.font != fonte_) {
            fonte_ = option.font;
            // Row 0 has a fixed text, so measuring it calls no text maker. A row of 3 lines then
            // gets this height plus 2 line spacings.
            umaLinha_ = QStyledItemDelegate::sizeHint(option, modelo_->index(0));
            entreLinhas_ = QFontMetrics(option.font).lineSpacing();
        }
        const int linhas = modelo_->linhasDeTexto(index.row());
        return {umaLinha_.width(), umaLinha_.height() + (linhas - 1) * entreLinhas_};
    }

private:
    ListaSelecionavelModelo *modelo_;
    mutable QFont fonte_;
    mutable QSize umaLinha_;
    mutable int entreLinhas_ = 0;
};

}  // namespace

int ListaSelecionavelModelo::rowCount(const QModelIndex &parent) const {
    // Before the first setLinhas there are no rows at all; after a fill with zero entries but a
    // text maker, row 0 still stands alone.
    return parent.isValid() || (marcados_.empty() && !texto_) ? 0 : linhas() + 1;
}

int ListaSelecionavelModelo::linhasDeTexto(int row) const {
    if (row <= 0 || row > linhas()) return 1;
    // A stored 0 counts as one line, otherwise the row would come out shorter than a single line.
    return qMax<int>(1, linhasDeTexto_[size_t(row - 1)]);
}

QVariant ListaSelecionavelModelo::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() > linhas()) return {};
    const int row = index.row();
    if (role == Qt::CheckStateRole) {
        // Row 0 has no stored tick: it is derived from the number of ticked entries.
        const bool v = row == 0 ? todosMarcados() : marcados_[size_t(row - 1)];
        return v ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (row == 0) return kTodos;
    const size_t i = size_t(row - 1);
    // Built once and kept until the next setLinhas; the caches are mutable because data is const.
    if (!feitos_[i]) {
        textos_[i] = texto_(row - 1);
        feitos_[i] = true;
    }
    return textos_[i];
}

Qt::ItemFlags ListaSelecionavelModelo::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

void ListaSelecionavelModelo::marcar(int linha, bool valor) {
    if (marcados_[size_t(linha)] == valor) return;
    marcados_[size_t(linha)] = valor;
    marcadas_ += valor ? 1 : -1;
}

bool ListaSelecionavelModelo::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() > linhas()) return false;
    const bool valor = value.toInt() == Qt::Checked;
    QList<int> mudadas;
    // The report lists all entries here, including those that already had the value.
    if (index.row() == 0) {
        mudadas.reserve(linhas());
        for (int i = 0; i < linhas(); ++i) {
            marcar(i, valor);
            mudadas << i;
        }
        if (linhas() > 0) emit dataChanged(this->index(1), this->index(linhas()), {Qt::CheckStateRole});
    } else {
        marcar(index.row() - 1, valor);
        mudadas << index.row() - 1;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    // Any change can complete or break the full set, so row 0 is refreshed each time.
    emit dataChanged(this->index(0), this->index(0), {Qt::CheckStateRole});
    emit mudou(mudadas, valor);
    return true;
}

void ListaSelecionavelModelo::setLinhas(int quantidade, Texto texto, std::vector<bool> marcados,
                                        std::vector<quint8> linhasDeTexto) {
    beginResetModel();
    texto_ = std::move(texto);
    marcados_ = std::move(marcados);
    // Ticks are padded or cut to the row count: 3 ticks for 5 rows leave the last two unticked.
    // The count below depends on this having been done.
    marcados_.resize(size_t(quantidade), false);
    linhasDeTexto_ = std::move(linhasDeTexto);
    linhasDeTexto_.resize(size_t(quantidade), 1);
    textos_.assign(size_t(quantidade), QString());
    feitos_.assign(size_t(quantidade), false);
    marcadas_ = int(std::count(marcados_.begin(), marcados_.end(), true));
    endResetModel();
}

ListaSelecionavel::ListaSelecionavel(QWidget *parent) : QListView(parent), modelo_(new ListaSelecionavelModelo(this)) {
    setFrameShape(QFrame::NoFrame);
    setSpacing(2);
    setModel(modelo_);
    setItemDelegate(new Delegado(modelo_, this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(modelo_, &ListaSelecionavelModelo::mudou, this, &ListaSelecionavel::mudou);
}

void ListaSelecionavel::setLinhas(const QStringList &textos, const QList<bool> &marcados) {
    std::vector<quint8> linhas;
    linhas.reserve(size_t(textos.size()));
    // Capped because the count is stored in 8 bits: 300 lines would otherwise wrap to 44.
    for (const QString &t : textos) linhas.push_back(quint8(qMin<qsizetype>(255, t.count(QLatin1Char('\n')) + 1)));
    // The lambda keeps its own copy of the list, since the model calls it long after this method
    // returns.
    setLinhas(int(textos.size()), [textos](int i) { return textos[i]; },
              std::vector<bool>(marcados.begin(), marcados.end()), std::move(linhas));
}

void ListaSelecionavel::setLinhas(int quantidade, ListaSelecionavelModelo::Texto texto, std::vector<bool> marcados,
                                  std::vector<quint8> linhasDeTexto) {
    modelo_->setLinhas(quantidade, std::move(texto), std::move(marcados), std::move(linhasDeTexto));
}

QString ListaSelecionavel::texto(int row) const { return modelo_->data(modelo_->index(row), Qt::DisplayRole).toString(); }

// A row out of range gives an empty variant, which converts to 0 and so reads as unchecked.
Qt::CheckState ListaSelecionavel::estado(int row) const {
    return Qt::CheckState(modelo_->data(modelo_->index(row), Qt::CheckStateRole).toInt());
}

bool mostrarCorpo(QStackedLayout *body, QWidget *loading, QWidget *vazio, QWidget *conteudo, bool carregando, bool semLinhas) {
    // Loading wins over the empty state, so a list that has no rows yet isn't presented as empty.
    body->setCurrentWidget(carregando ? loading : semLinhas ? vazio : conteudo);
    return !carregando && !semLinhas;
}
