/*
 * Shows a searchable page of records: it fetches them through a controller, filters them by the
 * search text and draws them as tiles in a list view. The full set stays in allRecords_, while the
 * model holds just the rows that pass the search. Fetched records, searches and reported changes
 * all end in applyShown, which fills the model and lets updateBody choose between the loading,
 * empty and rows views. A failed fetch replaces these with an error view. A tapped row either
 * answers the page with its record or goes to the controller.
 */
#include "app/shared/components/list/default_list.h"

#include "app/shared/components/app_bar/app_bar_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/list/list_error_view.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cstdio>

// Number of records from which a search runs on a worker: 4999 are filtered in place, 5000 are
// not.
int DefaultList::asyncThreshold = 5000;

namespace {

constexpr int kRowHeight = 64;
// The footer is an extra blank row that leaves room under the last record for the floating button.
constexpr int kFooterHeight = 70;

// Draws a tile: leading icon, title, subtitle, trailing text, divider below.
class TileDelegate : public QStyledItemDelegate {
public:
    explicit TileDelegate(DefaultListModel *model, QObject *parent) : QStyledItemDelegate(parent), model_(model) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override {
        return {100, model_->isFooter(index.row()) ? kFooterHeight : kRowHeight};
    }

    // Works inwards from both edges: the icon moves the left limit, the trailing text moves the
    // right one, and the title and subtitle are elided to what remains. In a row 400 wide starting
    // at 0, with an icon and a trailing text 50 wide, x becomes 56 and right becomes 383 - 50 - 16
    // = 317, which leaves 261.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        if (model_->isFooter(index.row())) return;
        const DefaultListItem &item = model_->item(index.row());
        // The view paints its other rows with the same painter, so font, pen and render hint are
        // restored at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (option.state & QStyle::State_MouseOver) p->fillRect(r, QColor(0, 0, 0, 10));
        if (option.state & QStyle::State_HasFocus) p->fillRect(r, QColor(0, 0, 0, 18));
        int x = r.left() + 16;
        if (!item.leading.isNull()) {
            item.leading.paint(p, QRect(x, r.center().y() - 12, 24, 24));
            x += 24 + 16;
        }
        int right = r.right() - 16;
        const QColor fg = AppTheme::fontColor();
        if (!item.trailing.isEmpty()) {
            const QFont f = AppTheme::font(TextStyle::bodyMedium);
            p->setFont(f);
            p->setPen(fg);
            const int w = QFontMetrics(f).horizontalAdvance(item.trailing);
            p->drawText(QRect(right - w, r.top(), w, r.height()), Qt::AlignVCenter | Qt::AlignRight, item.trailing);
            right -= w + 16;
        }
        const QFont title = AppTheme::font(TextStyle::bodyLarge, QFont::Normal, 15);
        const QFont sub = AppTheme::font(TextStyle::bodySmall);
        const QFontMetrics tm(title), sm(sub);
        // Icon and trailing text can use up a narrow row; the width then stays at zero instead of
        // going negative.
        const int width = qMax(0, right - x);
        p->setPen(fg);
        p->setFont(title);
        if (item.subtitle.isEmpty()) {
            p->drawText(QRect(x, r.top(), width, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                        tm.elidedText(item.title, Qt::ElideRight, width));
        } else {
            // Centres the two lines as one block: with line heights of 18 and 14 in a row of 64,
            // the title starts 16 below the top.
            const int top = r.top() + (r.height() - tm.height() - sm.height()) / 2;
            p->drawText(QRect(x, top, width, tm.height()), Qt::AlignLeft, tm.elidedText(item.title, Qt::ElideRight, width));
            p->setFont(sub);
            p->setPen(AppTheme::textColor(TextStyle::bodySmall));
            p->drawText(QRect(x, top + tm.height(), width, sm.height()), Qt::AlignLeft,
                        sm.elidedText(item.subtitle, Qt::ElideRight, width));
        }
        // Compared with the record count, not rowCount(), so the last record has no divider even
        // when the footer follows it.
        const bool last = index.row() == model_->rows().size() - 1;
        if (!last) {
            p->setPen(QPen(grey::shade(300), 1));
            p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        }
        p->restore();
    }

private:
    DefaultListModel *model_;
};

class FloatingButton : public QPushButton {
public:
    FloatingButton() {
        setObjectName(QStringLiteral("FAB"));
        setToolTip(QStringLiteral("Adicionar"));
        setFixedSize(56, 56);
        setCursor(Qt::PointingHandCursor);
        // Inside a dialog a push button is auto-default, and Enter could then press it.
        setAutoDefault(false);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors c = AppTheme::colors();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // The shadow is painted first and reaches two pixels below the button body, which covers
        // the rest of it.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 3, -1, -1), 16, 16);
        p.setBrush(isDown() ? c.secondary.darker(115) : c.secondary);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -3), 16, 16);
        p.drawPixmap(16, 14, app_icons::pixmap(AppIcon::add, 24, c.fontOnSecondary));
    }
};

}  // namespace

int DefaultListModel::rowCount(const QModelIndex &parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    if (parent.isValid()) return 0;
    // Three records with bottom space give four rows; no records give none, so the footer never
    // stands alone.
    return int(rows_.size()) + (bottomSpace_ && !rows_.isEmpty() ? 1 : 0);
}

QVariant DefaultListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || isFooter(index.row())) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return item(index.row()).title;
    return {};
}

Qt::ItemFlags DefaultListModel::flags(const QModelIndex &index) const {
    // Without flags the footer can be neither clicked nor made the current row by the keyboard.
    if (isFooter(index.row())) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void DefaultListModel::setRows(Records rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // The cache is keyed by row number, so entries kept from the old rows would show the wrong
    // records.
    cache_.clear();
    endResetModel();
}

// Builds a tile the first time its row is asked for and reuses it until setRows. The row must be
// that of a record: the footer has no entry in rows_, so callers rule it out first. The returned
// reference points into the cache and must not be kept across a call to setRows.
const DefaultListItem &DefaultListModel::item(int row) const {
    auto it = cache_.find(row);
    if (it == cache_.end()) it = cache_.insert(row, builder_(rows_.at(row)));
    return it.value();
}

void DefaultListModel::setBottomSpace(bool on) {
    // The footer changes the row count, so the view has to be told through a reset.
    beginResetModel();
    bottomSpace_ = on;
    endResetModel();
}

DefaultList::DefaultList(std::shared_ptr<IDefaultListController> controller, ItemBuilder itemBuilder,
                         bool selectOnTap, const QString &title, Options options, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), selectOnTap_(selectOnTap), options_(std::move(options)),
      alive_(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("default list"));
    // Without this a plain child widget does not paint the window colour set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::backgroundColor());
    setPalette(pal);

    // 1. Follow the records the controller reports; ignored once the page is gone.
    std::weak_ptr<bool> alive = alive_;
    QPointer<DefaultList> self(this);
    controller_->setOnDataChanged([alive, self](const RecordPtr &record, bool deleted) {
        if (!alive.expired() && self) self->onDataChanged(record, deleted);
    });

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (options_.useSearch) {
        AppBarController *channel = nullptr;
        if (options_.searchBarAutoSelected.value_or(false)) channel = new AppBarController(QString(""));
        searchBar_ = new SearchBarWidget(title, QStringLiteral("Digite para buscar"),
                                         [this](const std::optional<QString> &t) { search(t); }, {}, channel);
        col->addWidget(searchBar_);
    } else {
        col->addWidget(new AppBarWidget(title));
    }

    auto *bodyHost = new QWidget;
    body_ = new QStackedLayout(bodyHost);
    // Added first, so the stacked layout makes it the current view until updateBody or failed
    // picks another.
    loading_ = new LoadWidget(true, QString(), true);
    body_->addWidget(loading_);
    empty_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    body_->addWidget(empty_);

    rowsPage_ = new QWidget;
    auto *rowsCol = new QVBoxLayout(rowsPage_);
    rowsCol->setContentsMargins(0, 0, 0, 0);
    rowsCol->setSpacing(0);
    // The info tile belongs to the rows page, so it is hidden along with the rows while loading,
    // empty or in error.
    if (options_.info) {
        auto *tile = new QWidget;
        tile->setObjectName(QStringLiteral("list info"));
        tile->setAutoFillBackground(true);
        QPalette tp = tile->palette();
        QColor g = grey::shade(500);
        g.setAlphaF(0.2);
        tp.setColor(QPalette::Window, g);
        tile->setPalette(tp);
        auto *row = new QHBoxLayout(tile);
        auto *icon = new QLabel;
        icon->setFixedWidth(40);
        icon->setPixmap(app_icons::pixmap(AppIcon::infoOutline, 24, AppTheme::fontColor()));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        auto *t1 = new QLabel(options_.info->title);
        t1->setFont(AppTheme::font(TextStyle::bodyLarge));
        auto *t2 = new QLabel(options_.info->text);
        t2->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
        t2->setWordWrap(true);
        texts->addWidget(t1);
        texts->addWidget(t2);
        row->addLayout(texts, 1);
        rowsCol->addWidget(tile);
    }
    rowsCol->addSpacing(15);
    model_ = new DefaultListModel(std::move(itemBuilder), this);
    model_->setBottomSpace(options_.visibilityFloatActionButton);
    view_ = new QListView;
    view_->setObjectName(QStringLiteral("list rows"));
    view_->setModel(model_);
    view_->setItemDelegate(new TileDelegate(model_, view_));
    // The footer is 70 high and the rows 64; with uniform sizes the view would use one height for
    // them all.
    view_->setUniformItemSizes(false);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setMouseTracking(true);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Nothing is ever selected, but the current index still moves with the arrow keys, and
    // eventFilter uses it for Enter.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    connect(view_, &QListView::clicked, this, [this](const QModelIndex &i) { tapRow(i.row()); });
    view_->installEventFilter(this);
    rowsCol->addWidget(view_, 1);
    body_->addWidget(rowsPage_);
    col->addWidget(bodyHost, 1);

    if (options_.visibilityFloatActionButton) {
        if (options_.floatingActionButton) {
            fab_ = options_.floatingActionButton;
            // The button is a direct child of the page and in no layout, so it can float over the
            // rows; placeFab sets its position.
            fab_->setParent(this);
        } else {
            auto *fab = new FloatingButton;
            fab->setParent(this);
            connect(fab, &QPushButton::clicked, this, [this] {
                // An exception must not escape from a slot into Qt's event loop, so it is shown in
                // a dialog instead.
                try {
                    controller_->addItem();
                } catch (const std::exception &e) {
                    ErrorDialog::show(this, exceptionText(e), captureStackTrace());
                }
            });
            fab_ = fab;
        }
        fab_->raise();
        fab_->show();
    } else if (options_.floatingActionButton) {
        options_.floatingActionButton->hide();
    }

    // Keys typed while the records are read, or while a search is applied,
    // wait for the rows they are for.
    teclas_adiantadas::esperarAbertura(this, [this] { return !delivered_ || pendingFilters_ > 0; });
    // Comes last because the answer handlers use the model and the body views created above.
    startFetch();
}

DefaultList::~DefaultList() { *alive_ = false; }

void DefaultList::startFetch() {
    // The fetch captures its own share of the controller and nothing of the page, so the
    // controller stays alive while it runs.
    std::shared_ptr<IDefaultListController> controller = controller_;
    async::run(
        this, [controller] { return controller->fetch(); }, [this](Records r) { delivered(std::move(r)); },
        async::Options().onError([this](std::exception_ptr e) { failed(currentExceptionText(e)); }));
}

void DefaultList::delivered(Records records) {
    // Set before anything is shown: updateBody would otherwise still choose the loading view.
    delivered_ = true;
    allRecords_ = std::move(records);
    // A search typed while the records were read applies to them at once.
    if (searchText_ && !searchText_->trimmed().isEmpty()) search(searchText_);
    else applyShown(allRecords_);
    emit fetched();
}

void DefaultList::failed(const QString &error) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    // A failure also counts as delivered, so the keys held back since the constructor stop
    // waiting.
    delivered_ = true;
    state_ = BodyState::error;
    errorView_ = new ListErrorView(error);
    body_->addWidget(errorView_);
    body_->setCurrentWidget(errorView_);
    // Sent after a failure as well as a success, so it says that the fetch ended, not that there
    // are records.
    emit fetched();
}

void DefaultList::applyShown(Records rows) {
    model_->setRows(std::move(rows));
    updateBody();
}

void DefaultList::updateBody() {
    // The error state is final: later searches and changes leave the error view in place.
    if (state_ == BodyState::error) return;
    if (!delivered_) {
        state_ = BodyState::loading;
        body_->setCurrentWidget(loading_);
    } else if (allRecords_.isEmpty()) {
        // Decided by all the records, not the filtered ones: a search without a match shows the
        // rows page with no rows, not the empty message.
        state_ = BodyState::empty;
        body_->setCurrentWidget(empty_);
    } else {
        state_ = BodyState::rows;
        body_->setCurrentWidget(rowsPage_);
        // The keyboard on the page itself (no field of it chosen) goes to the
        // rows, where Down and Enter pick one.
        if (QWidget *f = QApplication::focusWidget(); isVisible() && f && !f->isWindow() && (f == this || f->isAncestorOf(this)))
            view_->setFocus(Qt::OtherFocusReason);
    }
}

void DefaultList::search(const std::optional<QString> &text) {
    // Kept for delivered, which applies text typed during the fetch, and for onDataChanged, which
    // filters again with it.
    searchText_ = text;
    // Raised for every search, including those answered in place, so that an older worker result
    // cannot overwrite a newer one.
    const quint64 generation = ++generation_;
    // Nothing to filter: updateBody shows the loading view before the fetch ends and the empty one
    // after it.
    if (allRecords_.isEmpty()) {
        applyShown({});
        return;
    }
    const QString s = text.value_or(QString(""));
    if (allRecords_.size() < asyncThreshold) {
        applyShown(controller_->where(allRecords_, s));
        return;
    }
    // Long list: filter a snapshot on a worker; only the newest answer is shown.
    ++pendingFilters_;
    std::shared_ptr<IDefaultListController> controller = controller_;
    // The worker reads this copy of the list, because onDataChanged may alter allRecords_ in the
    // meantime.
    Records snapshot = allRecords_;
    async::run(
        this, [controller, snapshot, s] { return controller->where(snapshot, s); },
        [this, generation](Records r) {
            // Lowered for outdated answers too, since each started filter was counted. If search 4
            // answers after search 5 has begun, the count drops but its rows are discarded.
            --pendingFilters_;
            if (generation == generation_) applyShown(std::move(r));
        },
        async::Options().onError([this](std::exception_ptr e) {
            // Without this a failed filter would keep typed keys waiting. The rows shown before it
            // stay.
            --pendingFilters_;
            std::fprintf(stderr, "%s\n", qPrintable(currentExceptionText(e)));
        }));
}

// An update is a removal followed by an insertion: for a record with id 7 the old entry with that
// id is taken out, the new one appended and the list sorted again. A deletion stops after the
// removal. A record without an id matches no entry, so it is added as new, and a null record only
// repeats the current search.
void DefaultList::onDataChanged(const RecordPtr &record, bool deleted) {
    if (record) {
        for (qsizetype i = 0; i < allRecords_.size(); ++i) {
            const RecordPtr &r = allRecords_.at(i);
            if (r && r->base().id && record->base().id && *r->base().id == *record->base().id) {
                allRecords_.removeAt(i);
                break;
            }
        }
    }
    if (!deleted && record) {
        allRecords_.append(record);
        controller_->sort(allRecords_);
    }
    // Goes through search and not applyShown, so that the active filter also holds for the changed
    // record.
    search(searchText_);
}

void DefaultList::tapRow(int row) {
    // The limit is the number of records, so the footer row is refused too.
    if (row < 0 || row >= model_->rows().size()) return;
    DefaultListItem item = model_->item(row);
    // The tile may carry a value of its own, which takes precedence over the row's record. It is
    // held as a copy, because handling the tap may replace the rows.
    const RecordPtr value = item.value ? item.value : model_->rows().at(row);
    if (selectOnTap_) {
        // Stored and announced before the page is closed, so listeners hear of the choice first.
        chosen_ = value;
        emit recordChosen(value);
        // Close this page answering the record (when the list is a page of its own).
        modular::Modular::popPage(this, QVariant::fromValue(value));
        return;
    }
    try {
        controller_->onTap(value);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

bool DefaultList::eventFilter(QObject *o, QEvent *e) {
    // Enter on the current row taps it, as a click does.
    if (o == view_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && view_->currentIndex().isValid()) {
            tapRow(view_->currentIndex().row());
            // Consumed here, so the list view does not handle the same key again.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void DefaultList::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // The button is in no layout, so each resize has to move it back to the corner.
    placeFab();
}

void DefaultList::placeFab() {
    if (!fab_) return;
    const QSize s = fab_->sizeHint().isValid() ? fab_->size() : QSize(56, 56);
    // Leaves 16 pixels to the right and below: on a page of 400 by 600, a button of 56 goes to
    // (328, 528).
    fab_->move(width() - s.width() - 16, height() - s.height() - 16);
    fab_->raise();
}
