#pragma once
// What every Commit of the main window queues besides its writes, and the controls they read.

#include "TagTable.h"

#include <QString>

#include <array>

class PduLink;
class QObject;

namespace CommitQueue {

// A write whose text is its tag's fixed command text followed by an argument.
void putWrite(PduLink &link, const QString &tag, const QString &argument);
// A write with a text of its own (the tags that take more than one keyword).
void putWriteText(PduLink &link, const QString &tag, const QString &text);
// The reads of the given tags, each with its fixed command text, in order.
void putReads(PduLink &link, std::initializer_list<const char *> tags);
// The pause entry ("delay", "7s") that lets the device take a write before it is read back.
void putPause(PduLink &link);

// The slot mask of the green lamps prefix + 1 .. prefix + 8 (uELED20 + s), the slots that are on or
// shown, as its two payload digits.
QString greenLampsMask(const QObject *window, const QString &prefix);
// Flips the lamp of the slot the selector shows: green becomes red, every other colour green.
void flipSelectedLamp(const QObject *window, const QString &selector, const QString &prefix);

} // namespace CommitQueue
