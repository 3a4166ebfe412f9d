#pragma once
// What the main window shows of the link, read from its controls by their names: the queue counter
// Label167 and the command-line monitor Memo1. For the window tests; header only, since the support
// library itself has no widgets.

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace WindowProbe {

inline QPlainTextEdit *monitor(const QWidget &window)
{
    return window.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
}

// The monitor's lines, first to last; none for an empty monitor.
inline QStringList monitorLines(const QWidget &window)
{
    return monitor(window)->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "CmdQueue: " and the queue length.
inline QString queueCounter(const QWidget &window)
{
    return window.findChild<QLabel *>(QStringLiteral("Label167"))->text();
}

} // namespace WindowProbe
