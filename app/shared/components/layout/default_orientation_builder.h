#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class Orientation { portrait, landscape };

// An argument refused by name, as the toolkit's argument errors are.
class OrientationArgumentError : public std::invalid_argument {
public:
    OrientationArgumentError(std::string name, const std::string &message)
        : std::invalid_argument(message), name_(std::move(name)) {}
    const std::string &name() const { return name_; }

private:
    std::string name_;
};

// The view a page shows for its current orientation, and who wants to know
// when the orientation changes. The page owns it.
class OrientationController {
public:
    using Listener = std::shared_ptr<std::function<void(Orientation)>>;
    static Listener listener(std::function<void(Orientation)> f) {
        return std::make_shared<std::function<void(Orientation)>>(std::move(f));
    }

    ~OrientationController();

    // Takes the view. On a change of orientation (or the first one) the view
    // becomes the current one and every listener hears of it, in the order
    // of adding; otherwise the view is dropped and the one built at the last
    // change stays.
    void setBuild(QWidget *view, Orientation orientation);
    void addListener(const Listener &listener);
    void removeListener(const Listener &listener);
    bool isLandscape() const { return temOrientacao_ && orientation_ == Orientation::landscape; }
    std::optional<Orientation> orientation() const {
        return temOrientacao_ ? std::optional<Orientation>(orientation_) : std::nullopt;
    }
    QWidget *view() const { return view_; }

private:
    void refuseWhileNotifying() const;

    QPointer<QWidget> view_;
    // Apart, and both set from the start: the compiler compares an optional's
    // value before its flag, and the value of an empty one was never written.
    Orientation orientation_ = Orientation::portrait;
    bool temOrientacao_ = false;
    std::vector<Listener> listeners_;
    bool notifying_ = false;
};

// Lays out the controller's view for the orientation of the space it is
// given: landscape when wider than high, or, with a breakpoint, when wider
// than the breakpoint.
class DefaultOrientationBuilder : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *context, Orientation)>;
    DefaultOrientationBuilder(Builder builder, OrientationController &controller,
                              std::optional<double> breakpoint = std::nullopt, QWidget *parent = nullptr);

    static Orientation orientationFor(QSize available, std::optional<double> breakpoint);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void relayout(QSize available);

    Builder builder_;
    OrientationController &controller_;
    std::optional<double> breakpoint_;
};
