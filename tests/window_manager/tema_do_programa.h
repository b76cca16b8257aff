#pragma once

// The program's fonts, palette and style sheet while it lives, as the program
// runs; the tests after it get theirs back.
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QString>

class TemaDoPrograma {
public:
    TemaDoPrograma() : fonte_(QApplication::font()), paleta_(QApplication::palette()), estilo_(qApp->styleSheet()) {
        AppTheme::apply(*qApp);
    }
    ~TemaDoPrograma() {
        qApp->setStyleSheet(estilo_);
        QApplication::setPalette(paleta_);
        QApplication::setFont(fonte_);
    }
    TemaDoPrograma(const TemaDoPrograma &) = delete;
    TemaDoPrograma &operator=(const TemaDoPrograma &) = delete;

private:
    QFont fonte_;
    QPalette paleta_;
    QString estilo_;
};
