#pragma once

#include "platform/modular/modular.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

// The base of a page's state: its controller comes from the container by
// type as the page is made (a factory binding gives each visit its own) and
// the container releases it with the page.
template <class Controller>
class DefaultState {
public:
    explicit DefaultState(modular::Injector &injector = modular::Modular::injector()) : controller_(injector) {}
    virtual ~DefaultState() = default;

    Controller &controller() const { return *controller_; }

private:
    modular::PageController<Controller> controller_;
};

// Runs a page state's first initialisation once, when the page is first
// shown and can already look up what its constructor could not.
class AfterInitMixin {
public:
    virtual ~AfterInitMixin() = default;

    // The first call runs didInitState; later calls do nothing.
    void didChangeDependencies() {
        if (initialised_) return;
        initialised_ = true;
        didInitState();
    }
    bool initialised() const { return initialised_; }

    // Calls didChangeDependencies when `page` is first shown.
    void attachAfterInit(QWidget *page) { page->installEventFilter(new FirstShow(this, page)); }

protected:
    virtual void didInitState() = 0;

private:
    class FirstShow : public QObject {
    public:
        FirstShow(AfterInitMixin *mixin, QObject *parent) : QObject(parent), mixin_(mixin) {}
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Show) mixin_->didChangeDependencies();
            return false;
        }

    private:
        AfterInitMixin *mixin_;
    };

    bool initialised_ = false;
};
