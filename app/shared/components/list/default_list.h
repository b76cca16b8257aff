#pragma once

#include "app/shared/components/list/default_list_item.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AppBarController;
class LoadWidget;
class NenhumRegistroWidget;
class QListView;
class QPushButton;
class QStackedLayout;
class SearchBarWidget;

// The rows of a list page; tiles are built only for the rows on screen.
class DefaultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using ItemBuilder = std::function<DefaultListItem(const RecordPtr &)>;
    explicit DefaultListModel(ItemBuilder builder, QObject *parent = nullptr)
        : QAbstractListModel(parent), builder_(std::move(builder)) {}
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setRows(Records rows);
    const Records &rows() const { return rows_; }
    // The tile of a row (built on first use).
    const DefaultListItem &item(int row) const;
    // 70 of empty space after the last row, so it clears the floating button.
    void setBottomSpace(bool on);
    bool isFooter(int row) const { return bottomSpace_ && row == rows_.size(); }

private:
    ItemBuilder builder_;
    Records rows_;
    bool bottomSpace_ = false;
    mutable QHash<int, DefaultListItem> cache_;
};

// The list page every register reuses: fetches the records once, shows them
// under a search bar, follows the saves and deletions the controller reports
// and either opens a tapped record through the controller or, in choosing
// mode, answers it.
//
// Search runs on every keystroke with no delay. Long lists are filtered on a
// worker over a snapshot, so typing never waits for the filter; a result that
// arrives after a newer keystroke is dropped.
class DefaultList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool useSearch = true;
        std::optional<bool> searchBarAutoSelected = {};
        QWidget *floatingActionButton = nullptr;
        bool visibilityFloatActionButton = true;
        std::optional<DefaultListInfo> info = {};
    };
    using ItemBuilder = DefaultListModel::ItemBuilder;

    DefaultList(std::shared_ptr<IDefaultListController> controller, ItemBuilder itemBuilder, bool selectOnTap,
                const QString &title, Options options, QWidget *parent = nullptr);
    DefaultList(std::shared_ptr<IDefaultListController> controller, ItemBuilder itemBuilder, bool selectOnTap,
                const QString &title, QWidget *parent = nullptr)
        : DefaultList(std::move(controller), std::move(itemBuilder), selectOnTap, title, Options{}, parent) {}
    ~DefaultList() override;

    void search(const std::optional<QString> &text);
    void onDataChanged(const RecordPtr &record, bool deleted);

    const Records &allRecords() const { return allRecords_; }
    const Records &shownRecords() const { return model_->rows(); }
    // True while a worker filter has not answered yet.
    bool isFiltering() const { return pendingFilters_ > 0; }
    // Lists at least this long are filtered on a worker.
    static int asyncThreshold;

    enum class BodyState { loading, error, empty, rows };
    BodyState bodyState() const { return state_; }
    QListView *rowList() const { return view_; }
    SearchBarWidget *searchBar() const { return searchBar_; }
    // In choosing mode, the record the user tapped.
    RecordPtr chosenRecord() const { return chosen_; }
    // Taps row i as the user would.
    void tapRow(int row);

signals:
    // Choosing mode: the page closes answering this record (the navigator's
    // result is QVariant::fromValue(RecordPtr)).
    void recordChosen(const RecordPtr &record);
    void fetched();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void startFetch();
    void delivered(Records records);
    void failed(const QString &error);
    void applyShown(Records rows);
    void updateBody();
    void placeFab();

    std::shared_ptr<IDefaultListController> controller_;
    bool selectOnTap_;
    Options options_;
    Records allRecords_;
    bool delivered_ = false;
    std::optional<QString> searchText_;
    quint64 generation_ = 0;
    int pendingFilters_ = 0;
    BodyState state_ = BodyState::loading;
    RecordPtr chosen_;
    std::shared_ptr<bool> alive_;

    DefaultListModel *model_;
    QListView *view_;
    QStackedLayout *body_;
    LoadWidget *loading_;
    NenhumRegistroWidget *empty_;
    QWidget *rowsPage_;
    QWidget *errorView_ = nullptr;
    SearchBarWidget *searchBar_ = nullptr;
    QWidget *fab_ = nullptr;
};
