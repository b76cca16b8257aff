/*
 * Loads a product's photo in the background and paints it. Setting an id marks the controller as
 * loading and starts a read on a worker; the answer comes back through setFoto, which stores the
 * bytes and ends the loading state. The widget watches both properties and repaints when either
 * changes, choosing between a grey box, the decoded picture and the placeholder. A counter raised
 * at each new id tells a current answer from an outdated one.
 */
#include "app/modules/produto/components/foto_produto_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/utils/logger.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QPainter>

FotoProdutoController::FotoProdutoController(Fonte fonte, QObject *parent) : QObject(parent), fonte_(std::move(fonte)) {}

// Picks the reader for one load: the given source if there is one, else a closure over the
// injected service. The closure holds a shared_ptr, so the service stays alive while the worker
// reads. A lookup that throws is logged and ends as an empty reader, which setIdProduto turns into
// "no photo".
FotoProdutoController::Leitura FotoProdutoController::leitura() const {
    if (fonte_) return fonte_();
    std::shared_ptr<ProdFotoService> service;
    try {
        service = modular::Modular::injector().tryGet<ProdFotoService>();
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt, true);
    }
    if (!service) return {};
    return [service](const QString &id) -> std::optional<QByteArray> {
        const auto f = service->getFotoPrincipalByIdProduto(id);
        return f ? f->foto : std::nullopt;
    };
}

void FotoProdutoController::setIdProduto(const std::optional<QString> &id) {
    {
        // Grouped so that observers don't see the new id while loading is still false and the
        // previous photo is in place.
        Qt::beginPropertyUpdateGroup();
        idProduto = id;
        loading = true;
        Qt::endPropertyUpdateGroup();
    }
    // Raised even when no read follows: if load 1 is running and the id is then cleared, the
    // counter is 2 and the late answer 1 is dropped.
    const quint64 geracao = ++geracao_;
    const Leitura ler = id ? leitura() : Leitura{};
    if (!ler) {
        setFoto(std::nullopt);
        return;
    }
    async::run(
        this, [ler, id = *id]() { return ler(id); },
        [this, geracao](const std::optional<QByteArray> &f) {
            if (geracao != geracao_) return;  // an earlier product's answer
            setFoto(f);
        });
}

void FotoProdutoController::setFoto(const std::optional<QByteArray> &bytes) {
    Qt::beginPropertyUpdateGroup();
    foto = bytes;
    loading = false;
    Qt::endPropertyUpdateGroup();
}

QString FotoProdutoController::toString() const {
    const auto f = foto.value();
    return observable::Describe(QStringLiteral("FotoProdutoController"))
        .field(QStringLiteral("idProduto"), idProduto.value())
        .field(QStringLiteral("foto"), f ? std::optional<QString>(QString::number(f->size()) + QStringLiteral(" bytes")) : std::nullopt)
        .field(QStringLiteral("loading"), loading.value())
        .text();
}

FotoProdutoWidget::FotoProdutoWidget(FotoProdutoController &controller, int margem, int altura, int largura, QWidget *parent)
    : QWidget(parent), controller_(controller), margem_(margem), altura_(altura), largura_(largura) {
    setObjectName(QStringLiteral("FotoProdutoWidget"));
    setFixedSize(sizeHint());
    // The controller is held by reference and must outlive the widget. The notifiers are members,
    // so the repaint callbacks end with the widget.
    n1_ = controller_.foto.addNotifier([this] { update(); });
    n2_ = controller_.loading.addNotifier([this] { update(); });
}

QPixmap FotoProdutoWidget::placeholder() {
    // A light frame with a crossed picture: the "no photo" mark.
    QPixmap p(96, 96);
    p.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter g(&p);
    // A 64 pixel icon centred in 96 pixels: (96 - 64) / 2 = 16.
    g.drawPixmap(16, 16, app_icons::pixmap(AppIcon::imageNotSupported, 64, QColor(0x9E, 0x9E, 0x9E)));
    return p;
}

QPixmap FotoProdutoWidget::imagem() const {
    if (const auto f = controller_.foto.value()) {
        QPixmap p;
        // Bytes that can't be decoded as a picture fall through to the placeholder.
        if (p.loadFromData(*f)) return p;
    }
    return placeholder();
}

void FotoProdutoWidget::paintEvent(QPaintEvent *) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRect box(margem_, margem_, largura_, altura_);
    // Tested before the photo because foto keeps the previous product's bytes until the load ends.
    if (controller_.loading.value()) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xE0, 0xE0, 0xE0));
        g.drawRoundedRect(box, 8, 8);
        return;
    }
    // A 200 by 100 picture in a 150 by 150 box becomes 150 by 75 and is drawn 37 pixels below the
    // top of the box.
    const QPixmap p = imagem().scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    g.drawPixmap(box.x() + (box.width() - p.width()) / 2, box.y() + (box.height() - p.height()) / 2, p);
}
