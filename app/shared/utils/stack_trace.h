#pragma once

#include <QString>

// The current call stack as text (one frame per line), for the daily log.
QString captureStackTrace(int skipFrames = 1);
