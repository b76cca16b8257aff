/*
 * Lays out two label and value pairs side by side in a rounded frame. The constructor creates the
 * four labels through one helper and keeps their pointers, so the setters only swap texts and
 * leave fonts, alignment and layout alone.
 */
#include "app/modules/relatorios/components/card_totalizadores.h"

#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *texto(const QString &t, TextStyle estilo, int peso, Qt::Alignment a, const QString &nome) {
    auto *l = new QLabel(t);
    l->setObjectName(nome);
    l->setFont(AppTheme::font(estilo, peso));
    // Callers pass the horizontal part only; vertical centring is added here.
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
}
}  // namespace

CardTotalizadores::CardTotalizadores(const QString &label1, const QString &valor1, const QString &label2,
                                     const QString &valor2, QWidget *parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("card totalizadores"));
    // The selector must match the object name above, with its space escaped. Selecting by name
    // keeps the border and background off the child labels, which are frames too.
    setStyleSheet(QStringLiteral("#card\\ totalizadores { background: white; border: 1px solid #e0e0e0; border-radius: 16px; }"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(15, 15, 15, 15);
    linha->setSpacing(10);
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(2);
    label1_ = texto(label1, TextStyle::bodySmall, -1, Qt::AlignLeft, QStringLiteral("total label 1"));
    valor1_ = texto(valor1, TextStyle::titleLarge, 700, Qt::AlignLeft, QStringLiteral("total valor 1"));
    esquerda->addWidget(label1_);
    esquerda->addWidget(valor1_);
    auto *direita = new QVBoxLayout;
    direita->setSpacing(2);
    label2_ = texto(label2, TextStyle::bodySmall, -1, Qt::AlignRight, QStringLiteral("total label 2"));
    valor2_ = texto(valor2, TextStyle::titleLarge, 700, Qt::AlignRight, QStringLiteral("total valor 2"));
    direita->addWidget(label2_);
    direita->addWidget(valor2_);
    // Ignored drops the width hint of the left texts, so they can shrink below their full width
    // while the right pair keeps its own hint.
    for (QLabel *l : {label1_, valor1_}) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 against 0 gives spare width to the left pair, which pushes the right one to the
    // edge.
    linha->addLayout(esquerda, 1);
    linha->addLayout(direita, 0);
}

void CardTotalizadores::setValores(const QString &valor1, const QString &valor2) {
    valor1_->setText(valor1);
    valor2_->setText(valor2);
}

void CardTotalizadores::setLabels(const QString &label1, const QString &label2) {
    label1_->setText(label1);
    label2_->setText(label2);
}
