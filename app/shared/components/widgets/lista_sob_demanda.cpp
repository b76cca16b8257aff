#include "app/shared/components/widgets/lista_sob_demanda.h"

#include "app/shared/components/widgets/layout_pieces.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetItem>

#include <algorithm>
#include <limits>

namespace {

// The height a row is taken to have before anything was measured.
constexpr int kAlturaInicial = 48;
// How far down rows are built while the column is not shown yet.
constexpr int kAlturaSemVista = 1500;
// Passes of one placement: a scroll corrected for rows measured anew brings others into sight.
constexpr int kPassos = 8;

}  // namespace

LinhasSobDemanda::LinhasSobDemanda(int espacamento, QWidget *parent) : QWidget(parent), espacamento_(espacamento) {
    setObjectName(QStringLiteral("LinhasSobDemanda"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

void LinhasSobDemanda::substituir(int quantidade, Construtor construir) {
    QList<QWidget *> velhas;
    for (const auto &[i, f] : feitas_) {
        f.raiz->removeEventFilter(this);
        velhas << f.raiz;
    }
    feitas_.clear();
    descartarWidgets(velhas);
    construtor_ = std::move(construir);
    alturas_.assign(size_t(std::max(quantidade, 0)), -1);
    somaMedidas_ = 0;
    medidas_ = 0;
    pedida_ = {};
    aplicandoPedida_ = false;
}

void LinhasSobDemanda::definir(int quantidade, Construtor construir) {
    substituir(quantidade, std::move(construir));
    realizar();
}

void LinhasSobDemanda::definir(int quantidade, Construtor construir, Posicao em) {
    substituir(quantidade, std::move(construir));
    pedida_ = em;
    realizar();
}

void LinhasSobDemanda::definir(int quantidade, Construtor construir, const LinhasSobDemanda &outra) {
    substituir(quantidade, std::move(construir));
    const size_t comuns = std::min(alturas_.size(), outra.alturas_.size());
    for (size_t i = 0; i < comuns; ++i) {
        const int h = outra.alturas_[i];
        alturas_[i] = h;
        if (h < 0) continue;
        somaMedidas_ += h;
        ++medidas_;
    }
    // Those heights hold at that width; another one has the rows measured anew as they are made.
    largura_ = outra.largura_;
    realizar();
}

void LinhasSobDemanda::acrescentar(int mais) {
    if (mais <= 0) return;
    alturas_.resize(alturas_.size() + size_t(mais), -1);
    realizar();
}

void LinhasSobDemanda::setDivisor(std::function<QWidget *()> divisor) { divisor_ = std::move(divisor); }

void LinhasSobDemanda::setEspacamento(int espacamento) {
    espacamento_ = espacamento;
    agendar();
}

QWidget *LinhasSobDemanda::linha(int indice) const {
    const auto it = feitas_.find(indice);
    return it == feitas_.end() ? nullptr : it->second.widget;
}

QList<QWidget *> LinhasSobDemanda::feitas() const {
    QList<QWidget *> r;
    r.reserve(qsizetype(feitas_.size()));
    for (const auto &[i, f] : feitas_) r << f.widget;
    return r;
}

int LinhasSobDemanda::topo(int indice) const {
    int y = 0;
    for (int i = 0; i < std::min(indice, quantidade()); ++i) y += altura(i) + espacamento_;
    return y;
}

int LinhasSobDemanda::alturaTotal() const { return quantidade() ? topo(quantidade()) - espacamento_ : 0; }

LinhasSobDemanda::Posicao LinhasSobDemanda::posicao() const {
    if (!area_ || !isVisible() || alturas_.empty()) return {};
    const int topoVisivel = mapFrom(area_->viewport(), QPoint(0, 0)).y();
    // The first row in view is made: told as it stands on screen.
    for (const auto &[i, f] : feitas_)
        if (f.raiz->geometry().bottom() >= topoVisivel) return {i, topoVisivel - f.raiz->y()};
    int y = 0;
    for (int i = 0; i < quantidade(); ++i) {
        const int fim = y + altura(i) + espacamento_;
        if (topoVisivel < fim || i == quantidade() - 1) return {i, topoVisivel - y};
        y = fim;
    }
    return {};
}

void LinhasSobDemanda::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    agendar();
}

void LinhasSobDemanda::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    seguirArea();
    realizar();
}

bool LinhasSobDemanda::event(QEvent *e) {
    if (e->type() == QEvent::ParentChange) seguirArea();
    // A row whose size bounds changed asks its parent, the column: measured anew.
    if (e->type() == QEvent::LayoutRequest) {
        remedir_ = true;
        agendar();
    }
    return QWidget::event(e);
}

bool LinhasSobDemanda::eventFilter(QObject *o, QEvent *e) {
    // Compared as an object: the area may be amid its destruction, its
    // viewport's last events reaching here.
    const bool vista = o == vista_.data();
    if (vista && e->type() == QEvent::Resize) agendar();
    // A row with a divider whose content changed asks for its layout again.
    if (!vista && e->type() == QEvent::LayoutRequest) {
        remedir_ = true;
        agendar();
    }
    return QWidget::eventFilter(o, e);
}

// The nearest scroll area around the column: its scrolling brings rows in.
void LinhasSobDemanda::seguirArea() {
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QAbstractScrollArea *>(w);
    if (area == area_) return;
    if (area_) {
        area_->viewport()->removeEventFilter(this);
        disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
    }
    area_ = area;
    vista_ = area_ ? area_->viewport() : nullptr;
    if (!area_) return;
    area_->viewport()->installEventFilter(this);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { realizar(); });
}

void LinhasSobDemanda::agendar() {
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        agendado_ = false;
        realizar();
    });
}

int LinhasSobDemanda::altura(int indice) const {
    const int h = alturas_[size_t(indice)];
    if (h >= 0) return h;
    return medidas_ ? int(somaMedidas_ / medidas_) : kAlturaInicial;
}

void LinhasSobDemanda::medir(int indice, QWidget *raiz) {
    // As a column layout would give it: its height for the width, within its bounds.
    const QWidgetItem item(raiz);
    const int nova = std::max(0, item.hasHeightForWidth() ? item.heightForWidth(largura_) : item.sizeHint().height());
    int &h = alturas_[size_t(indice)];
    if (h >= 0) somaMedidas_ -= h;
    else ++medidas_;
    somaMedidas_ += nova;
    h = nova;
}

// What can come into sight soon, in the column's own coordinates: the area's
// view and a view's height above and below it; everything outside one; the
// top of the column while it is not shown.
QRect LinhasSobDemanda::vista() const {
    if (!isVisible()) return QRect(0, 0, width(), kAlturaSemVista);
    if (!area_) return QRect(0, 0, width(), std::numeric_limits<int>::max() / 2);
    const QWidget *vp = area_->viewport();
    const QRect r(mapFrom(vp, QPoint(0, 0)), vp->size());
    return r.adjusted(0, -vp->height(), 0, vp->height());
}

LinhasSobDemanda::Feita LinhasSobDemanda::construir(int indice) {
    QWidget *widget = construtor_(indice);
    QWidget *raiz = widget;
    if (divisor_ && indice > 0) {
        raiz = new QWidget;
        auto *col = new QVBoxLayout(raiz);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(espacamento_);
        col->addWidget(divisor_());
        col->addWidget(widget);
        raiz->installEventFilter(this);
    }
    raiz->setParent(this);
    raiz->resize(largura_, raiz->height());
    raiz->show();
    return {raiz, widget};
}

// Lays the sight over the scroll area's content now, so that its scroll bar
// has the range the column's new height gives.
void LinhasSobDemanda::assentarArea() {
    for (QWidget *w = parentWidget(); w && w != area_; w = w->parentWidget())
        if (w->layout()) w->layout()->activate();
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area_, &pedido);
}

void LinhasSobDemanda::realizar() {
    if (realizando_ || !construtor_) return;
    realizando_ = true;
    for (int passo = 0; passo < kPassos && dispor(); ++passo) {
    }
    if (aplicandoPedida_) {
        pedida_ = {};
        aplicandoPedida_ = false;
    }
    realizando_ = false;
}

// One placement of the rows in sight; answers whether it moved the scroll or
// the column's width changed under it.
bool LinhasSobDemanda::dispor() {
    const int largura = width();
    if (largura != largura_) {
        // Another width gives other heights: those built are measured now,
        // the others keep theirs until they are built again.
        largura_ = largura;
        remedir_ = true;
    }
    if (remedir_) {
        remedir_ = false;
        for (const auto &[i, f] : feitas_) medir(i, f.raiz);
    }
    QScrollBar *barra = area_ && isVisible() ? area_->verticalScrollBar() : nullptr;
    bool noFim = barra && barra->value() > 0 && barra->value() >= barra->maximum();
    // The first row in view stays where it is on screen.
    int ancora = -1;
    int ancoraY = 0;
    if (barra && pedida_.indice >= 0 && quantidade() > 0) {
        ancora = std::min(pedida_.indice, quantidade() - 1);
        if (!aplicandoPedida_) {
            // First near it, over the heights known so far.
            aplicandoPedida_ = true;
            if (height() != alturaTotal()) setFixedHeight(alturaTotal());
            assentarArea();
            const int topoVisivel = mapFrom(area_->viewport(), QPoint(0, 0)).y();
            barra->setValue(std::clamp(barra->value() + topo(ancora) + pedida_.deslocamento - topoVisivel, 0, barra->maximum()));
        }
        // Then, pass after pass, the row goes where the view's top stands at
        // the place asked: the rows made on the way change the mean height
        // the rows above it count at.
        ancoraY = mapFrom(area_->viewport(), QPoint(0, 0)).y() - pedida_.deslocamento;
        noFim = false;
    } else if (barra && quantidade() == 0) {
        pedida_ = {};
    } else if (barra) {
        const int topoVisivel = mapFrom(area_->viewport(), QPoint(0, 0)).y();
        for (const auto &[i, f] : feitas_)
            if (f.raiz->geometry().bottom() >= topoVisivel) {
                ancora = i;
                ancoraY = f.raiz->y();
                break;
            }
    }
    const QRect v = vista();
    std::map<int, Feita> agora;
    int novoAncoraY = ancoraY;
    int y = 0;
    for (int i = 0; i < quantidade(); ++i) {
        int h = altura(i);
        if (y + h >= v.top() && y <= v.bottom()) {
            Feita f;
            if (const auto it = feitas_.find(i); it != feitas_.end()) {
                f = it->second;
                feitas_.erase(it);
            } else {
                f = construir(i);
                medir(i, f.raiz);
            }
            h = alturas_[size_t(i)];
            f.raiz->setGeometry(0, y, largura, h);
            agora[i] = f;
        }
        if (i == ancora) novoAncoraY = y;
        y += h + espacamento_;
    }
    // The rows out of sight go; what they measured stays.
    QList<QWidget *> fora;
    for (const auto &[i, f] : feitas_) {
        f.raiz->removeEventFilter(this);
        fora << f.raiz;
    }
    descartarWidgets(fora);
    feitas_ = std::move(agora);
    const int total = quantidade() ? y - espacamento_ : 0;
    const bool mudou = height() != total;
    if (mudou) setFixedHeight(total);
    if (!barra) return false;
    if (mudou || novoAncoraY != ancoraY) assentarArea();
    // A scroll bar that came or went gave the column another width: placed again at it.
    if (width() != largura_) return true;
    if (!((noFim && mudou) || novoAncoraY != ancoraY)) return false;
    const int alvo = noFim ? barra->maximum() : std::clamp(barra->value() + novoAncoraY - ancoraY, 0, barra->maximum());
    if (alvo == barra->value()) return false;
    barra->setValue(alvo);
    return true;
}

ListaSobDemanda::ListaSobDemanda(QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    verticalScrollBar()->setSingleStep(20);
    auto *conteudo = new QWidget;
    coluna_ = new QVBoxLayout(conteudo);
    coluna_->setContentsMargins(0, 0, 0, 0);
    coluna_->setSpacing(0);
    linhas_ = new LinhasSobDemanda(0, conteudo);
    coluna_->addWidget(linhas_);
    folga_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    coluna_->addItem(folga_);
    coluna_->addStretch();
    setWidget(conteudo);
    // The rows stand on the background of what holds the list.
    viewport()->setBackgroundRole(QPalette::NoRole);
    conteudo->setAutoFillBackground(false);
}

void ListaSobDemanda::definir(int quantidade, Construtor construir) {
    // Far above the first row: the scroll's top, whatever margin stands over the rows.
    linhas_->definir(quantidade, std::move(construir), Posicao{0, std::numeric_limits<int>::min() / 4});
}

void ListaSobDemanda::definir(int quantidade, Construtor construir, const Lugar &lugar, const Chave &chave) {
    Posicao em = lugar.posicao;
    if (em.indice >= 0 && !lugar.chave.isEmpty()) {
        // The record where it is now; gone, the row that took its place.
        for (int i = 0; i < quantidade; ++i)
            if (chave(i) == lugar.chave) {
                em.indice = i;
                break;
            }
    }
    if (em.indice < 0) return definir(quantidade, std::move(construir));
    linhas_->definir(quantidade, std::move(construir), em);
}

ListaSobDemanda::Lugar ListaSobDemanda::lugar(const Chave &chave) const {
    const Posicao p = linhas_->posicao();
    return {p.indice >= 0 && p.indice < quantidade() ? chave(p.indice) : QString(), p};
}

void ListaSobDemanda::setFolgaFinal(int altura) {
    folga_->changeSize(0, altura, QSizePolicy::Minimum, QSizePolicy::Fixed);
    coluna_->invalidate();
}

void ListaSobDemanda::setEspacos(const QMargins &margens, int espacamento) {
    coluna_->setContentsMargins(margens);
    linhas_->setEspacamento(espacamento);
}

QWidget *ListaSobDemanda::mostrar(int indice) {
    if (indice < 0 || indice >= quantidade()) return nullptr;
    verticalScrollBar()->setValue(linhas_->y() + linhas_->topo(indice));
    return linha(indice);
}
