#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QMouseEvent;
class QWidget;

// Makes a widget act on a tap: a left press and release inside it, with no
// drag between them. It watches the widget and everything inside it, because
// the release goes to the child under the pointer: a rich-text or selectable
// label keeps it to itself and the widget's own mouseReleaseEvent never runs.
// Buttons and fields inside keep their own clicks; a press begun elsewhere, or
// a drag that scrolled a list, is no tap. Presses and moves pass on, so scroll
// areas still follow a drag; the release of a tap is taken.
class TapFilter : public QObject {
    Q_OBJECT
public:
    using OnTap = std::function<void(const QPoint &globalPos)>;
    static TapFilter *install(QWidget *target, OnTap onTap);
    static TapFilter *install(QWidget *target, std::function<void()> onTap);

    // Movement (in pixels) after which a press is a drag, not a tap.
    static constexpr int kDragThreshold = 6;
    // Where the pointer of `e`, sent to `w`, is in w's window: a drag moves it
    // there (content scrolled under it included); a window the window manager
    // places between a press and its release (a dialog just shown) does not,
    // as it moves it on the screen.
    static QPoint pointInWindow(const QWidget *w, const QMouseEvent &e);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TapFilter(QWidget *target, OnTap onTap);
    void watch(QObject *o);
    QWidget *target_;
    OnTap onTap_;
    bool pressed_ = false;
    QPoint pressedAt_;
};
