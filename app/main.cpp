#include "app/main.h"

#include <QLabel>

QWidget *appMain(const QStringList &) {
    auto *root = new QLabel(QStringLiteral("Zantrel"));
    root->setAlignment(Qt::AlignCenter);
    return root;
}
