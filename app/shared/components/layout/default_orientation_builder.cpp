/*
 * Picks portrait or landscape from the widget's new size at each resize and swaps the displayed
 * view when that choice changes. The widget decides and calls the builder; the controller records
 * the view and orientation and notifies the listeners; only then does the widget put the view in
 * its layout. The widget holds the controller by reference, so the controller has to outlive it.
 */
#include "app/shared/components/layout/default_orientation_builder.h"
#include "platform/modular/modular.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

OrientationController::~OrientationController() {
    // A view never placed in a page is ours to free.
    if (view_ && !view_->parent()) delete view_.data();
}

void OrientationController::refuseWhileNotifying() const {
    if (notifying_) throw std::logic_error("The orientation listeners were changed while being notified.");
}

void OrientationController::setBuild(QWidget *view, Orientation orientation) {
    if (temOrientacao_ && orientation_ == orientation) {
        // The view already held may be passed again, so it must not be deleted here.
        if (view && view != view_) delete view;
        return;
    }
    if (view_ && view_ != view && !view_->parent()) delete view_.data();
    view_ = view;
    orientation_ = orientation;
    temOrientacao_ = true;
    notifying_ = true;
    // Clears the flag even when a listener throws; otherwise later calls to add or remove a
    // listener would be refused.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{notifying_};
    for (const Listener &l : listeners_)
        if (l && *l) (*l)(orientation);
}

void OrientationController::addListener(const Listener &listener) {
    // Adding could reallocate the vector that setBuild is iterating over.
    refuseWhileNotifying();
    // Shared pointers compare by address, so two listeners wrapped around the same function count
    // as different ones.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        throw OrientationArgumentError("orientationCallback", "Listener already added");
    listeners_.push_back(listener);
}

void OrientationController::removeListener(const Listener &listener) {
    refuseWhileNotifying();
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

DefaultOrientationBuilder::DefaultOrientationBuilder(Builder builder, OrientationController &controller,
                                                     std::optional<double> breakpoint, QWidget *parent)
    : QWidget(parent), builder_(std::move(builder)), controller_(controller), breakpoint_(breakpoint) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

Orientation DefaultOrientationBuilder::orientationFor(QSize available, std::optional<double> breakpoint) {
    // The height is ignored here: with a breakpoint of 600, a width of 600 is portrait and 601 is
    // landscape. Without one, a square is portrait.
    if (breakpoint) return available.width() > *breakpoint ? Orientation::landscape : Orientation::portrait;
    return available.width() > available.height() ? Orientation::landscape : Orientation::portrait;
}

void DefaultOrientationBuilder::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    relayout(e->size());
}

void DefaultOrientationBuilder::relayout(QSize available) {
    const Orientation orientation = orientationFor(available, breakpoint_);
    // Within one orientation the controller keeps the view it has: building
    // one only to drop it would cost a whole page per resize.
    if (controller_.orientation() == orientation && controller_.view()) return;
    QWidget *old = controller_.view();
    QWidget *view = builder_ ? builder_(this, orientation) : nullptr;
    controller_.setBuild(view, orientation);
    // setBuild may have deleted the new view, so the pointer is only compared before this return.
    if (controller_.view() != view) return;
    if (old && old != view && old->parent() == this) modular::Modular::discard(old);
    if (view) {
        layout()->addWidget(view);
        view->show();
    }
}
