#pragma once
// The display groups and the walk that blanks or enables them.

#include <QString>

#include <array>
#include <optional>

class QGroupBox;

// Blanking and enabling of the display group boxes, usable on any group (the main window applies it to
// the display groups; the archive tab and the replay to single groups).
namespace Blanking {

// The display groups in the order the whole display is enabled and blanked.
inline constexpr std::array<const char *, 28> GroupNames = {
        "GroupBox3",  "GroupBox2",  "GroupBox6",  "GroupBox8",  "GroupBox10", "GroupBox11", "GroupBox16",
        "GroupBox17", "GroupBox18", "GroupBox19", "GroupBox20", "GroupBox21", "GroupBox12", "GroupBox13",
        "GroupBox14", "GroupBox15", "GroupBox24", "GroupBox26", "GroupBox22", "GroupBox23", "GroupBox25",
        "GroupBox40", "GroupBox43", "GroupBox38", "GroupBox41", "GroupBox36", "GroupBox44", "GroupBox45",
};

// The text a label of the given Tag shows when its group is blanked; none for Tags outside 9..22.
std::optional<QString> blankingText(int tag);

// Enables (live look) or disables and blanks the direct children of group, by class and Tag. A child
// with Tag 100 ends the walk; nested groups are not entered. Selectors are reset without firing their
// change signals: the callers run the editor refresh themselves, once.
void disableAll(QGroupBox *group, bool enable);

} // namespace Blanking
