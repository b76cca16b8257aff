#pragma once

// Clicks as the user's mouse makes them: a press and a release delivered to
// the top-level window at the widget's place, so that whatever stands over the
// widget, takes the press or filters it does so as in the program.
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>

inline void clicarNaJanela(QWidget *alvo, std::optional<QPoint> ponto = std::nullopt) {
    QWidget *janela = alvo->window();
    const QPoint p = alvo->mapTo(janela, ponto.value_or(alvo->rect().center()));
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, p);
}
