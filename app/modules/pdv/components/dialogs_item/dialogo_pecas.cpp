#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"

#include "app/shared/components/widgets/tap_filter.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

dialogo_pecas::LinhaClicavel::LinhaClicavel(std::function<void()> onTap, QWidget *parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // A click on a widget that takes no focus gives it to the nearest ancestor
    // that does (the dialog, a scroll area), and the keypad or field that had
    // the keyboard loses it. The row takes that focus itself and hands it back.
    setFocusPolicy(Qt::ClickFocus);
    // What the focus is handed back to keeps it, even another row: two rows
    // (one left with the focus its window got back) would hand it to each
    // other without end.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        static bool devolvendo = false;
        if (devolvendo || agora != this || !antes || antes->window() != window()) return;
        const QScopedValueRollback<bool> umaVez(devolvendo, true);
        antes->setFocus(Qt::OtherFocusReason);
    });
    TapFilter::install(this, [this] {
        if (onTap_) onTap_();
    });
}

TextEditValue dialogo_pecas::VirgulaDigitosFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) {
    QString t;
    for (const QChar c : newValue.text)
        if (c == u',' || c.isDigit()) t += c;
    if (t == newValue.text) return newValue;
    return t == oldValue.text ? oldValue : TextEditValue::collapsedAtEnd(t);
}

DefaultDialogOptions dialogo_pecas::cancelarConfirmar(const QString &objectName, const QString &titulo, int largura,
                                                      std::function<void()> cancelar, std::function<void()> confirmar) {
    DefaultDialogOptions o;
    o.objectName = objectName;
    o.title = titulo;
    o.width = largura;
    o.showCancelButton = false;
    o.scrollable = false;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CANCELAR"), std::move(cancelar), QStringLiteral("Btn Cancelar")),
        DialogAction::text(QStringLiteral("CONFIRMAR"), std::move(confirmar), QStringLiteral("Btn Confirmar"))};
    return o;
}

QScrollArea *dialogo_pecas::listaRolavel(QVBoxLayout **lista, int alturaMinima) {
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(alturaMinima);
    auto *corpo = new QWidget;
    *lista = new QVBoxLayout(corpo);
    (*lista)->setContentsMargins(0, 0, 8, 0);
    scroll->setWidget(corpo);
    return scroll;
}
