#pragma once

#include <QString>

// Writes one diagnostic line to standard output in the debug form of a text:
// the message in double quotes with quotes, backslashes and control characters
// escaped, then a line feed.
void debugLog(const QString &message);

// The quoted, escaped form that debugLog writes (without the line feed).
[[nodiscard]] QByteArray debugForm(const QString &message);
