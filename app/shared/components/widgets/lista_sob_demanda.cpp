#include "app/shared/components/widgets/lista_sob_demanda.h"

#include "app/shared/components/widgets/layout_pieces.h"

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QLayoutItem>

#include <algorithm>

namespace {
// Until a first row is measured.
constexpr int kAlturaInicial = 80;
}  // namespace

ListaSobDemanda::ListaSobDemanda(QWidget *parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows stand on the background of what holds the list.
    viewport()->setBackgroundRole(QPalette::NoRole);
    verticalScrollBar()->setSingleStep(20);
}

void ListaSobDemanda::definir(int quantidade, Construtor construir) {
    std::vector<int> todas;
    for (const auto &c : construidas_) todas.push_back(c.first);
    descartar(todas);
    construtor_ = std::move(construir);
    alturas_.assign(size_t(std::max(0, quantidade)), -1);
    larguras_.assign(alturas_.size(), -1);
    somaMedidas_ = 0;
    medidas_ = 0;
    sujo_ = true;
    {
        QSignalBlocker b(verticalScrollBar());
        verticalScrollBar()->setValue(0);
    }
    dispor();
}

void ListaSobDemanda::setDivisor(std::function<QWidget *()> divisor) { divisor_ = std::move(divisor); }

void ListaSobDemanda::setFolgaFinal(int altura) {
    folga_ = altura;
    sujo_ = true;
    agendar();
}

void ListaSobDemanda::setEspacos(const QMargins &margens, int espacamento) {
    margens_ = margens;
    espacamento_ = espacamento;
}

QWidget *ListaSobDemanda::linha(int indice) const {
    const auto it = construidas_.find(indice);
    return it == construidas_.end() ? nullptr : it->second.widget;
}

QWidget *ListaSobDemanda::mostrar(int indice) {
    if (indice < 0 || indice >= quantidade()) return nullptr;
    recalcular();
    verticalScrollBar()->setValue(topos_[size_t(indice)]);
    dispor();
    return linha(indice);
}

void ListaSobDemanda::resizeEvent(QResizeEvent *e) {
    QAbstractScrollArea::resizeEvent(e);
    dispor();
}

void ListaSobDemanda::showEvent(QShowEvent *e) {
    QAbstractScrollArea::showEvent(e);
    dispor();
}

// The rows are placed by dispor(); nothing is scrolled by pixels.
void ListaSobDemanda::scrollContentsBy(int, int) { dispor(); }

bool ListaSobDemanda::eventFilter(QObject *o, QEvent *e) {
    // A row whose content changed asks for its layout again: measured anew.
    if (e->type() == QEvent::LayoutRequest)
        for (const auto &[indice, c] : construidas_)
            if (c.raiz == o) {
                medirDeNovo(indice);
                break;
            }
    return QAbstractScrollArea::eventFilter(o, e);
}

bool ListaSobDemanda::viewportEvent(QEvent *e) {
    // A row whose own size bounds changed asks its parent, the viewport.
    if (e->type() == QEvent::LayoutRequest)
        for (const auto &c : construidas_) medirDeNovo(c.first);
    return QAbstractScrollArea::viewportEvent(e);
}

void ListaSobDemanda::medirDeNovo(int indice) {
    larguras_[size_t(indice)] = -1;
    agendar();
}

void ListaSobDemanda::agendar() {
    if (agendado_) return;
    agendado_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            agendado_ = false;
            dispor();
        },
        Qt::QueuedConnection);
}

int ListaSobDemanda::altura(int indice) const {
    const int a = alturas_[size_t(indice)];
    if (a >= 0) return a;
    return medidas_ > 0 ? int(somaMedidas_ / medidas_) : kAlturaInicial;
}

void ListaSobDemanda::recalcular() {
    if (!sujo_) return;
    sujo_ = false;
    const size_t n = alturas_.size();
    topos_.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) topos_[i + 1] = topos_[i] + altura(int(i));
    const int total = topos_[n] + (n > 0 ? folga_ + margens_.bottom() : 0);
    QScrollBar *barra = verticalScrollBar();
    const int h = viewport()->height();
    barra->setPageStep(std::max(1, h));
    barra->setRange(0, std::max(0, total - h));
}

int ListaSobDemanda::indiceEm(int y) const {
    const auto it = std::upper_bound(topos_.begin(), topos_.end() - 1, y);
    return std::clamp(int(it - topos_.begin()) - 1, 0, std::max(0, quantidade() - 1));
}

int ListaSobDemanda::medir(QWidget *raiz) const {
    // As a column layout would give it: its height for the width, within its bounds.
    const QWidgetItem item(raiz);
    const int a = item.hasHeightForWidth() ? item.heightForWidth(largura_) : item.sizeHint().height();
    return std::max(0, a);
}

void ListaSobDemanda::construir(int indice) {
    QWidget *widget = construtor_(indice);
    QWidget *raiz = widget;
    const bool comDivisor = divisor_ && indice > 0;
    if (comDivisor || !margens_.isNull() || espacamento_ > 0) {
        raiz = new QWidget;
        auto *col = new QVBoxLayout(raiz);
        col->setContentsMargins(margens_.left(), indice == 0 ? margens_.top() : espacamento_, margens_.right(), 0);
        col->setSpacing(espacamento_);
        if (comDivisor) col->addWidget(divisor_());
        col->addWidget(widget);
    }
    raiz->setParent(viewport());
    raiz->installEventFilter(this);
    raiz->show();
    construidas_[indice] = {raiz, widget};
}

void ListaSobDemanda::descartar(const std::vector<int> &indices) {
    QList<QWidget *> widgets;
    for (int i : indices) {
        const auto it = construidas_.find(i);
        if (it == construidas_.end()) continue;
        it->second.raiz->removeEventFilter(this);
        widgets << it->second.raiz;
        construidas_.erase(it);
    }
    descartarWidgets(widgets);
}

void ListaSobDemanda::dispor() {
    if (dispondo_ || !isVisible() || !construtor_) return;
    dispondo_ = true;
    QScrollBar *barra = verticalScrollBar();
    const int largura = viewport()->width();
    const int h = viewport()->height();
    // Another width gives other heights: each row is measured anew as it is built.
    largura_ = largura;
    auto medirSePreciso = [this](int i, QWidget *raiz) {
        if (larguras_[size_t(i)] == largura_) return false;
        larguras_[size_t(i)] = largura_;
        int &a = alturas_[size_t(i)];
        const int nova = medir(raiz);
        if (a >= 0) {
            somaMedidas_ -= a;
            --medidas_;
        }
        somaMedidas_ += nova;
        ++medidas_;
        if (nova == a) return false;
        a = nova;
        sujo_ = true;
        return true;
    };
    const int n = quantidade();
    // Half a screen is made ready on each side of the view. Rows measured
    // anew move what follows them: the first row in view stays where it is,
    // or, at the end of the list, the last one stays at the bottom.
    for (int passo = 0; passo < 8 && n > 0; ++passo) {
        recalcular();
        const int y = barra->value();
        const bool noFim = y > 0 && y >= barra->maximum();
        const int ancora = indiceEm(y);
        const int desloc = y - topos_[size_t(ancora)];
        bool mediu = false;
        for (const auto &[i, c] : construidas_) mediu = medirSePreciso(i, c.raiz) || mediu;
        const int de = indiceEm(std::max(0, y - h / 2));
        const int ate = indiceEm(y + h + h / 2);
        for (int i = de; i <= ate; ++i)
            if (!construidas_.count(i)) {
                construir(i);
                mediu = medirSePreciso(i, construidas_[i].raiz) || mediu;
            }
        if (!mediu) break;
        recalcular();
        const int novo = noFim ? barra->maximum() : std::clamp(topos_[size_t(ancora)] + desloc, 0, barra->maximum());
        if (novo != y) {
            QSignalBlocker b(barra);
            barra->setValue(novo);
        }
    }
    recalcular();
    // Placed where they stand; those a screen or more out of view are dropped.
    const int y = barra->value();
    std::vector<int> fora;
    for (const auto &[i, c] : construidas_) {
        const int topo = topos_[size_t(i)];
        const int a = altura(i);
        if (topo + a < y - h || topo > y + 2 * h) fora.push_back(i);
        else c.raiz->setGeometry(0, topo - y, largura_, a);
    }
    descartar(fora);
    dispondo_ = false;
}
