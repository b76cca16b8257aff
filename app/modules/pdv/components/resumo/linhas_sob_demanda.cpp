/*
 * Lays rows out by running one pass, `realizar`, that walks the heights from the top, keeps or
 * makes the rows near the view and drops the others. Scrolling, showing and new contents run the
 * pass at once, while resizes are gathered into one deferred pass. Heights, their running sum and
 * the made rows are shared by these steps and hold for a single width; the column's own fixed
 * height is set from them, which gives the scroll area its range.
 */
#include "app/modules/pdv/components/resumo/linhas_sob_demanda.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// The height a row is taken to have before anything was measured.
constexpr int kAlturaInicial = 48;
// How far down rows are made while the column is not shown yet.
constexpr int kAlturaSemVista = 1500;

}  // namespace

LinhasSobDemanda::LinhasSobDemanda(int espacamento, QWidget *parent) : QWidget(parent), espacamento_(espacamento) {
    setObjectName(QStringLiteral("LinhasSobDemanda"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

// The old rows are hidden now but deleted later, since the call may come from inside an event of
// one of them. A negative count is taken as zero, and the average starts afresh because the new
// rows may be of another kind.
void LinhasSobDemanda::definir(int quantidade, Fabrica fabrica) {
    for (auto &[i, linha] : feitas_) {
        linha->hide();
        linha->deleteLater();
    }
    feitas_.clear();
    fabrica_ = std::move(fabrica);
    alturas_.assign(size_t(std::max(quantidade, 0)), -1);
    somaMedidas_ = 0;
    medidas_ = 0;
    realizar();
}

// Existing rows and their heights stay; the new ones start unmeasured.
void LinhasSobDemanda::acrescentar(int mais) {
    if (mais <= 0) return;
    alturas_.resize(alturas_.size() + size_t(mais), -1);
    realizar();
}

QList<QWidget *> LinhasSobDemanda::feitas() const {
    QList<QWidget *> r;
    r.reserve(qsizetype(feitas_.size()));
    for (const auto &[i, linha] : feitas_) r << linha;
    return r;
}

void LinhasSobDemanda::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    agendar();
}

void LinhasSobDemanda::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The area is found first, because the pass takes its view from it.
    seguirArea();
    realizar();
}

bool LinhasSobDemanda::event(QEvent *e) {
    if (e->type() == QEvent::ParentChange) seguirArea();
    return QWidget::event(e);
}

bool LinhasSobDemanda::eventFilter(QObject *o, QEvent *e) {
    if (area_ && o == area_->viewport() && e->type() == QEvent::Resize) agendar();
    return QWidget::eventFilter(o, e);
}

// The nearest scroll area around the column: its scrolling brings rows in.
void LinhasSobDemanda::seguirArea() {
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QAbstractScrollArea *>(w);
    // With the same area, the filter and the connection are already in place; connecting again
    // would run the pass twice for each scroll step.
    if (area == area_) return;
    if (area_) {
        area_->viewport()->removeEventFilter(this);
        disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
    }
    area_ = area;
    if (!area_) return;
    area_->viewport()->installEventFilter(this);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { realizar(); });
}

// Several resizes in one turn of the event loop end in a single pass. The timer is tied to this
// widget, so it dies with it.
void LinhasSobDemanda::agendar() {
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        agendado_ = false;
        realizar();
    });
}

// An unmeasured row stands at the average, cut to a whole number: rows of 40 and 61 give 50.
int LinhasSobDemanda::altura(int indice) const {
    const int h = alturas_[size_t(indice)];
    if (h >= 0) return h;
    return medidas_ ? int(somaMedidas_ / medidas_) : kAlturaInicial;
}

int LinhasSobDemanda::medir(QWidget *linha) const {
    return linha->hasHeightForWidth() ? linha->heightForWidth(width()) : linha->sizeHint().height();
}

// What can come into sight soon, in the column's own coordinates: the area's
// view and a view's height above and below it; everything outside one; the
// top of the column while it is not shown.
QRect LinhasSobDemanda::vista() const {
    if (!isVisible()) return QRect(0, 0, width(), kAlturaSemVista);
    if (!area_) return QRect(0, 0, width(), std::numeric_limits<int>::max() / 2);
    const QWidget *vp = area_->viewport();
    // A view 600 high scrolled 1000 down covers 1000 to 1599 here, and 400 to 2199 once widened.
    const QRect r(mapFrom(vp, QPoint(0, 0)), vp->size());
    return r.adjusted(0, -vp->height(), 0, vp->height());
}

void LinhasSobDemanda::realizar() {
    // Making and showing rows can set off events that lead back here, and a nested pass would
    // alter the maps being walked.
    if (realizando_ || !fabrica_) return;
    realizando_ = true;
    const int largura = width();
    if (largura != largura_) {
        // Another width, other heights: only what is made is measured again.
        largura_ = largura;
        std::fill(alturas_.begin(), alturas_.end(), -1);
        somaMedidas_ = 0;
        medidas_ = 0;
        for (const auto &[i, linha] : feitas_) {
            alturas_[size_t(i)] = medir(linha);
            somaMedidas_ += alturas_[size_t(i)];
            ++medidas_;
        }
    }
    const QRect v = vista();
    std::map<int, QWidget *> agora;
    int y = 0;
    for (int i = 0; i < quantidade(); ++i) {
        int h = altura(i);
        if (!v.isEmpty() && y + h >= v.top() && y <= v.bottom()) {
            QWidget *linha = nullptr;
            // A kept row moves from the old map to the new one, so what is left in the old map
            // afterwards is what went out of sight.
            if (const auto it = feitas_.find(i); it != feitas_.end()) {
                linha = it->second;
                feitas_.erase(it);
            } else {
                linha = fabrica_(i, this);
                linha->resize(largura, linha->height());
                const int medida = medir(linha);
                // A row made again after leaving sight was counted before, so it does not enter
                // the average twice.
                if (alturas_[size_t(i)] < 0) {
                    somaMedidas_ += medida;
                    ++medidas_;
                }
                alturas_[size_t(i)] = medida;
                linha->show();
            }
            // The measured height replaces the estimate before `y` moves on, so the rows below
            // start in the right place.
            h = alturas_[size_t(i)];
            linha->setGeometry(0, y, largura, h);
            agora[i] = linha;
        }
        y += h + espacamento_;
    }
    // The rows out of sight go; what they measured stays.
    for (auto &[i, linha] : feitas_) {
        linha->hide();
        linha->deleteLater();
    }
    feitas_ = std::move(agora);
    // No gap follows the last row: three rows of 40 with a gap of 4 make 128.
    const int total = quantidade() ? y - espacamento_ : 0;
    // Released before the height changes, because that can move the scroll bar, whose signal runs
    // a pass directly. An unchanged height is not set again, which ends the chain.
    realizando_ = false;
    if (height() != total) setFixedHeight(total);
}
