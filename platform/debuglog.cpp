/*
 * Turns a text into a quoted, escaped debug form and writes it as one line to standard output.
 * debugForm walks the message scalar by scalar and escapes quotes, backslashes and control
 * characters. debugLog appends the line feed, flushes stdio's buffer so that earlier buffered
 * output comes first, and then writes the bytes straight to the descriptor.
 */
#include "platform/debuglog.h"

#include <QList>
#include <cstdio>
#include <unistd.h>

QByteArray debugForm(const QString &message)
{
    QString out;
    out.reserve(message.size() + 2);
    out += u'"';
    for (char32_t c : message.toUcs4()) {
        switch (c) {
        case U'"': out += QLatin1String("\\\""); break;
        case U'\\': out += QLatin1String("\\\\"); break;
        case U'\n': out += QLatin1String("\\n"); break;
        case U'\r': out += QLatin1String("\\r"); break;
        case U'\t': out += QLatin1String("\\t"); break;
        case U'\0': out += QLatin1String("\\0"); break;
        default:
            if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
                out += QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
            else
                out += QChar::fromUcs4(c); // fromUcs4 of a string would drop U+FEFF
        }
    }
    out += u'"';
    return out.toUtf8();
}

void debugLog(const QString &message)
{
    // One write per line, so lines from worker threads never interleave.
    QByteArray line = debugForm(message);
    line += '\n';
    std::fflush(stdout);
    const char *data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size_t(left));
        // A failed or empty write drops the rest of the line, and a partial write loops on the
        // remainder.
        if (n <= 0)
            return;
        data += n;
        left -= n;
    }
}
