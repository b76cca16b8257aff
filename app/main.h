#pragma once

#include <QStringList>

class QWidget;

// Entry of the application library, called by the runner once its window and
// plug-ins are ready. Answers the root view to place in the window.
QWidget *appMain(const QStringList &arguments);
