#pragma once

#include <QDateTime>

#include <functional>

// The fiscal menu's clock: today's period, the preset month, the files'
// dates. The system clock unless a test sets another (empty: back to it).
namespace paf_relogio {
void setRelogio(std::function<QDateTime()> relogio);
QDateTime agora();
}  // namespace paf_relogio
