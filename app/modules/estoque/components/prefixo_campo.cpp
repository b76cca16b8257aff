/*
 * Lays a label over the left edge of a line edit and moves the start of the text past it. The
 * label is a child of the edit and is deleted with it.
 */
#include "app/modules/estoque/components/prefixo_campo.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class Prefixo : public QLabel {
public:
    Prefixo(const QString &texto, QLineEdit *edit) : QLabel(texto, edit), edit_(edit) {
        // Clicks on the prefix reach the edit beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        adjustSize();
        edit->installEventFilter(this);
        edit->setTextMargins(width() + 8, 0, 0, 0);
        posicionar();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == edit_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) posicionar();
        // The filter only watches; the edit still handles its events.
        return false;
    }

private:
    void posicionar() { move(6, (edit_->height() - height()) / 2); }
    QLineEdit *edit_;
};

}  // namespace

void adicionarPrefixo(QLineEdit *edit, const QString &prefixo) { new Prefixo(prefixo, edit); }
