/*
 * Builds a header over a content block and slides the block open and shut. A left button release
 * on the header passes through eventFilter to tap, which flips expanded_ and restarts anim_; each
 * value change then runs animate, which sets the block's height, the colours and the arrow's angle
 * from heightFactor. When nothing is running, heightFactor follows expanded_ alone, so the resting
 * state does not hang on the last animated value.
 */
#include "app/shared/components/widgets/expansion_tile_default.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

ExpansionTileDefault::ExpansionTileDefault(QWidget *title, QList<QWidget *> children, Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), expanded_(options_.initiallyExpanded), children_(children) {
    setObjectName(QStringLiteral("expansion tile"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->setSizeConstraint(QLayout::SetMinimumSize);

    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("expansion tile header"));
    auto *row = new QHBoxLayout(header_);
    row->setContentsMargins(options_.tileInsets.value_or(QMargins(16, 8, 16, 8)));
    row->setSpacing(16);
    if (options_.leading) row->addWidget(options_.leading);
    if (title) row->addWidget(title, 1);
    arrow_ = new QLabel;
    row->addWidget(arrow_);
    const bool tappable = !children_.isEmpty() && options_.enabled;
    header_->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    header_->setEnabled(options_.enabled);
    header_->installEventFilter(this);
    col->addWidget(header_);

    block_ = new QWidget;
    block_->setObjectName(QStringLiteral("expansion tile content"));
    auto *blockRow = new QHBoxLayout(block_);
    blockRow->setSpacing(0);
    if (options_.showGuideLine) {
        blockRow->setContentsMargins(8, 0, 0, 0);
        guide_ = new QWidget;
        guide_->setFixedWidth(2);
        // A plain QWidget paints its Window colour only with this set; without it the line would
        // not show.
        guide_->setAutoFillBackground(true);
        QPalette pal = guide_->palette();
        pal.setColor(QPalette::Window, options_.guideLineColor);
        guide_->setPalette(pal);
        blockRow->addWidget(guide_);
        blockRow->addSpacing(16);
    } else {
        blockRow->setContentsMargins(0, 0, 0, 0);
    }
    auto *childCol = new QVBoxLayout;
    childCol->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : children_) childCol->addWidget(c);
    blockRow->addLayout(childCol, 1);
    col->addWidget(block_);

    anim_.setDuration(200);
    anim_.setEasingCurve(QEasingCurve::InCubic);
    anim_.setStartValue(0.0);
    anim_.setEndValue(1.0);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this] { animate(); });
    // The last value change still arrives while the animation is running. This extra pass, after
    // it has stopped, hides a closed block and lifts the height limit of an open one.
    connect(&anim_, &QVariantAnimation::finished, this, [this] { animate(); });
    if (expanded_) anim_.setCurrentTime(anim_.duration());
    animate();
}

double ExpansionTileDefault::heightFactor() const {
    if (anim_.state() != QAbstractAnimation::Running) return expanded_ ? 1.0 : 0.0;
    return anim_.currentValue().toDouble();
}

// Asks relative to the tile, so the answer holds even before the tile itself is on screen.
bool ExpansionTileDefault::contentShown() const { return block_->isVisibleTo(this); }

void ExpansionTileDefault::animate() {
    const double f = heightFactor();
    const bool running = anim_.state() == QAbstractAnimation::Running;
    // While closing, expanded_ is already false; the running test keeps the block in view until
    // the slide ends.
    block_->setVisible(expanded_ || running);
    const int full = block_->sizeHint().height();
    // A block 200 high at factor 0.25 is limited to 50. At rest the limit goes, so open content
    // can grow freely.
    block_->setMaximumHeight(running ? int(full * f) : QWIDGETSIZE_MAX);
    // Header colours: from the text colour to the secondary colour when open.
    const QColor closed = AppTheme::fontColor();
    const QColor open = AppTheme::secondary();
    // Linear blend of each channel: from 0.2 to 0.6 at factor 0.5 gives 0.4. Alpha is not carried
    // over.
    auto mix = [f](const QColor &a, const QColor &b) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                                a.blueF() + (b.blueF() - a.blueF()) * f);
    };
    const QColor header = options_.enabled ? mix(closed, open) : AppTheme::disabledColor();
    header_->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(AppTheme::css(header)));
    const QColor icone = options_.enabled ? mix(grey::shade(600), open) : AppTheme::disabledColor();
    QPixmap pm = app_icons::pixmap(AppIcon::expandMore, 24, icone);
    // A leading icon of the font follows the header's icon colour.
    if (auto *leading = qobject_cast<QLabel *>(options_.leading)) {
        const QVariant glifo = leading->property(app_icons::kIconProperty);
        if (glifo.isValid()) {
            // The size is taken in logical pixels, so redrawing the icon on a scaled screen does
            // not enlarge it each time.
            const QSize atual = leading->pixmap().deviceIndependentSize().toSize();
            leading->setPixmap(app_icons::pixmap(static_cast<AppIcon>(glifo.toInt()), atual.isEmpty() ? 24 : atual.width(), icone));
        }
    }
    QTransform t;
    // Half open turns the arrow by 90 degrees, fully open by 180.
    t.rotate(180.0 * f);
    arrow_->setPixmap(pm.transformed(t, Qt::SmoothTransformation));
    updateGeometry();
}

void ExpansionTileDefault::tap() {
    if (children_.isEmpty() || !options_.enabled) return;
    expanded_ = !expanded_;
    // Read before stop(), because the running state decides the branch. A tap in mid-slide goes on
    // from the current value instead of jumping to an end.
    const double from = anim_.state() == QAbstractAnimation::Running ? anim_.currentValue().toDouble()
                                                                     : (expanded_ ? 0.0 : 1.0);
    anim_.stop();
    anim_.setStartValue(from);
    anim_.setEndValue(expanded_ ? 1.0 : 0.0);
    // The time shrinks with the distance left: reopening from 0.25 takes 200 * 0.75 + 1 = 151 ms.
    // The + 1 keeps the duration above zero when the start already equals the target.
    anim_.setDuration(int(200 * qAbs((expanded_ ? 1.0 : 0.0) - from)) + 1);
    anim_.start();
    // Applied before the callback, so on opening the content already counts as shown when the
    // callback runs.
    animate();
    if (options_.onExpansionChanged) options_.onExpansionChanged(expanded_);
}

QSize ExpansionTileDefault::sizeHint() const { return layout()->sizeHint(); }

bool ExpansionTileDefault::eventFilter(QObject *o, QEvent *e) {
    if (o == header_ && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() == Qt::LeftButton) tap();
        // Releases of the other buttons end here too, without toggling the tile.
        return true;
    }
    return QWidget::eventFilter(o, e);
}
