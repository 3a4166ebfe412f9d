#pragma once
// The command tags, their texts and kinds, and the look-up of a tag.

#include <QString>

// The command tags: every entry the queue knows, the command text that goes with it and what becomes of
// the reply. Tags are compared exactly (case-sensitive).
enum class TagKind {
    Read, // reply lines shown and decoded
    ArchiveRead, // reply lines decoded, not shown; its ">" fills the kind's progress bar
    Write, // reply lines shown, not decoded
    Pause, // "delay": nothing sent, received data dropped
    Skip, // "skip_archive_*": nothing sent, received data dropped
};

struct TagEntry
{
    const char *tag;
    // The command text, or its fixed prefix where the writer appends a payload, value or address. For
    // the archive reads it is the request's prefix; the archive request builds the rest.
    const char *text;
    TagKind kind;
    // 1 measurements, 2 events, 3 settings for the archive reads and skips; 0 otherwise.
    int archiveKind = 0;
    // The value after the text is a secret: the monitor shows the tag and the text, never the value.
    bool secret = false;
    // The device drops the link because it obeyed (the restart): an entry cut off by a lost connection
    // or the idle time-out is not sent again.
    bool neverResent = false;
};

namespace TagTable {

// The whole table, reads first, then writes, then the entries that send nothing.
const TagEntry *begin();
const TagEntry *end();

// nullptr for a tag outside the table ("connect", "First command", a misspelt tag).
const TagEntry *find(const QString &tag);

// The command text of a tag whose text is fixed (the reads, "reset"); throws std::out_of_range for a tag
// outside the table.
QString commandText(const QString &tag);

inline constexpr const char *ConnectTag = "connect";
inline constexpr const char *PauseTag = "delay";
inline constexpr const char *PauseText = "7s";

} // namespace TagTable
