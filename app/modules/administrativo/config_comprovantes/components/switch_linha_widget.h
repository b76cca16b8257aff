#pragma once

#include <QWidget>

class QCheckBox;

// A settings row: the switch at the leading edge, its title and, when given,
// a second line in grey. The switch's object name is the title.
class SwitchLinhaWidget : public QWidget {
    Q_OBJECT
public:
    SwitchLinhaWidget(const QString &titulo, const QString &subtitulo = {}, QWidget *parent = nullptr);
    QCheckBox *chave() const { return chave_; }

private:
    QCheckBox *chave_;
};

// A bold heading over a settings card.
QWidget *tituloCartao(const QString &titulo, const QString &descricao = {});
