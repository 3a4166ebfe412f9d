// Control look-ups by name: a window reaches its own controls and menus, never those of a window it owns.
#include "ChartWindow.h"
#include "ControlLookup.h"
#include "TForm1.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ControlLookup, AWindowFindsItsOwnControlsNotThoseOfAWindowItOwns)
{
    TForm1 main(fastTiming());
    auto *chart = new TForm2(&main);
    struct Case
    {
        const char *name;
        bool mainHasOne;
    };
    const Case cases[] = {{"CheckListBox1", true}, {"Panel4", true}, {"Chart1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(findControl<QWidget>(chart, name)->window(), chart);
        if (c.mainHasOne)
            EXPECT_EQ(findControl<QWidget>(&main, name)->window(), &main);
        else
            EXPECT_THROW(findControl<QWidget>(&main, name), std::logic_error);
    }
    EXPECT_THROW(findControl<QWidget>(&main, chart->objectName()), std::logic_error)
            << "an owned window is no control of its owner";
    // The menus are popups of the main window's own: their items are found through it.
    EXPECT_NE(findControl<QAction>(&main, QStringLiteral("MenuItem21")), nullptr);
}

TEST(ControlLookup, ASameNamedControlOfAnEarlierOwnedDialogIsPassedOver)
{
    QWidget window;
    auto *dialog = new QDialog(&window);
    auto *theirs = new QLabel(dialog);
    theirs->setObjectName(QStringLiteral("Label1"));
    auto *ours = new QLabel(new QWidget(&window));
    ours->setObjectName(QStringLiteral("Label1"));
    EXPECT_EQ(findControl<QLabel>(&window, QStringLiteral("Label1")), ours);
    EXPECT_EQ(findControl<QLabel>(dialog, QStringLiteral("Label1")), theirs);
}

} // namespace
