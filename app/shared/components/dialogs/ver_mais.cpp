#include "app/shared/components/dialogs/ver_mais.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <optional>

DialogAction verMais(std::shared_ptr<QPointer<QDialog>> dialogo, const QString &rotulo, const QString &texto, const QString &mais) {
    auto botao = std::make_shared<QPointer<QPushButton>>();
    auto expandido = std::make_shared<bool>(false);
    auto minimo = std::make_shared<std::optional<QSize>>();
    const auto alternar = [dialogo, botao, expandido, minimo, rotulo, texto, mais] {
        QDialog *d = *dialogo;
        auto *label = d ? d->findChild<QLabel *>(rotulo) : nullptr;
        if (!label || !*botao) return;
        if (!*minimo) *minimo = label->minimumSize();
        *expandido = !*expandido;
        label->setText(*expandido ? texto + QStringLiteral("\n\n") + mais : texto);
        // The dialog sizes its content by its hint, which guesses the width of
        // wrapped text: the text keeps at least the width it is wrapped at
        // here, with the height that takes, so none of it hides.
        const int largura =
            std::clamp(std::max(label->width(), label->sizeHint().width()), (*minimo)->width(), label->maximumWidth());
        label->setMinimumSize(*expandido ? QSize(largura, label->heightForWidth(largura)) : **minimo);
        (*botao)->setText(*expandido ? QStringLiteral("Ver menos") : QStringLiteral("Ver mais"));
        // The change reaches the frame's layouts through posted layout
        // requests, one level at a time: until they ran, the frame's hint is
        // that of the text before, and a resize to it is a first step of two
        // whose window manager answers can cross. They run here, from the
        // content up, so that one resize takes the final size.
        QList<QPointer<QWidget>> filhos{d};
        for (QWidget *w : d->findChildren<QWidget *>()) filhos.append(w);
        for (int nivel = 0; nivel < 8; ++nivel)
            for (auto it = filhos.crbegin(); it != filhos.crend(); ++it)
                if (*it) QCoreApplication::sendPostedEvents(*it, QEvent::LayoutRequest);
        d->adjustSize();
    };
    return DialogAction([botao, alternar](QWidget *parent) -> QWidget * {
        auto *b = new TextButton(QStringLiteral("Ver mais"), alternar, parent, false);
        b->setObjectName(QStringLiteral("verMais"));
        *botao = b;
        return b;
    });
}
