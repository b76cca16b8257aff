#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// Header with its content under it, indented behind a thin grey line.
class TitleGroupWidget : public QWidget {
    Q_OBJECT
public:
    TitleGroupWidget(QWidget *header, QWidget *content, QWidget *parent = nullptr);
};

// Small grey icon and a small text, on one line unless maxLines allows more.
class SubtitleItem : public QWidget {
    Q_OBJECT
public:
    SubtitleItem(const QIcon &icon, const QString &text, std::optional<int> maxLines = std::nullopt,
                 Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);
};

// An action name with its keyboard shortcut in front: "F9 - Finalizar".
struct ShortcutText {
    QString text;
    std::optional<QString> shortcut;
    QString value() const;
};

// The large bordered icon tile of confirmation dialogs. Without onTap a tap
// closes the dialog (or page) that holds it.
class IconActionButton : public QWidget {
    Q_OBJECT
public:
    IconActionButton(const QString &title, const QString &subtitle, const QIcon &icon, std::function<void()> onTap,
                     const QColor &hoverColor, const QColor &iconColor, QWidget *parent = nullptr);

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    std::function<void()> onTap_;
    QColor hover_;
    bool hovered_ = false;
};

// The payment-order pictogram (outlined vector picture or the filled one).
class OrdemPagamentoIconWidget : public QWidget {
    Q_OBJECT
public:
    OrdemPagamentoIconWidget(int height, bool outline, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int height_;
    bool outline_;
};

namespace PaddingList {
// Wraps every control with 16 of space on its left and right.
QList<QWidget *> all(const QList<QWidget *> &widgets);
}  // namespace PaddingList

class QLayout;
// Empties a layout that is rebuilt on every change, nested layouts included.
// Its widgets leave the screen at once and are freed later (see
// modular::Modular::discard), as one of them may be the sender or the row
// whose handler waits in a dialog; none of them walks the window on its way out.
void limparLista(QLayout *layout);

// Takes widgets out of their window at once and frees them later, as
// modular::Modular::discard does. Taken out one by one, each would walk the
// focus chain of the whole window; here the window's chain is walked once for
// all of them, with its repaints held.
void descartarWidgets(const QList<QWidget *> &widgets);

// Lays out `raiz` and everything inside it now, the deepest layouts first and
// again while one is redone, with the scroll areas sizing their content at
// once. Left to the loop, each level passes its new size up by an event of
// its own over the next turns, and a frame painted meanwhile shows the
// widgets where they do not stay.
void disporJa(QWidget *raiz);
