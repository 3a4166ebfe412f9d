// ETHERNET: the device's account, its network addresses and its SNMP agent.
#include "Tabs.h"

#include "PasswordChar.h"
#include "Shape.h"
#include "TabKit.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace TabKit;

namespace {

// Texts the device keeps: login, password, community and dotted addresses are at most 15 characters.
constexpr int FieldLength = 15;
// Six pairs of hex digits and five separators make 12 + 5 = 17 characters, two more than
// FieldLength allows, so the MAC needs its own limit.
constexpr int MacLength = 17;

// Shared by the account and network groups so that their fields line up; the SNMP group uses a
// caption width of its own, 82 from x = 14, which comes to the same 96 as 10 + 86 here.
constexpr int CaptionWidth = 86;
constexpr int FieldWidth = 116;

// Two separate pairs of fields, each with its own Commit button. A button sits at the height
// between its two rows: 35 for the rows at 24 and 48, 87 for those at 76 and 100.
void buildAccount(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox41"), QStringLiteral("Login/Password:"),
                           QRect(4, 4, 290, 128));
    labelledEdit(box, QStringLiteral("New Login:"), QStringLiteral("Edit30"), QPoint(10, 24), CaptionWidth,
                 FieldWidth, 1, FieldLength);
    labelledEdit(box, QStringLiteral("Confirm:"), QStringLiteral("Edit38"), QPoint(10, 48), CaptionWidth,
                 FieldWidth, 1, FieldLength);
    button(box, QStringLiteral("BitBtn92"), QStringLiteral("Commit"), QRect(218, 35, 62, ButtonHeight));
    // Both password fields are kept in variables because setPasswordChar is applied to them after
    // creation; the login pair needs no such step, so its return values are dropped.
    QLineEdit *password = labelledEdit(box, QStringLiteral("New Password:"), QStringLiteral("Edit29"),
                                       QPoint(10, 76), CaptionWidth, FieldWidth, 1, FieldLength);
    QLineEdit *confirm = labelledEdit(box, QStringLiteral("Confirm:"), QStringLiteral("Edit37"),
                                      QPoint(10, 100), CaptionWidth, FieldWidth, 1, FieldLength);
    setPasswordChar(password);
    setPasswordChar(confirm);
    button(box, QStringLiteral("BitBtn93"), QStringLiteral("Commit"), QRect(218, 87, 62, ButtonHeight));
}

void buildNetwork(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox40"), QStringLiteral("Ethernet Setting:"),
                           QRect(4, 138, 290, 188));
    // Left edge of the field column, 96, reused for the radio buttons and the lower buttons so
    // that they follow when CaptionWidth changes.
    const int left = 10 + CaptionWidth;
    // DHCP and Manual exclude each other because Qt groups radio buttons by their parent widget,
    // here the group box.
    radioButton(box, QStringLiteral("RadioButton3"), QStringLiteral("DHCP"), QRect(left, 22, 70, 20));
    radioButton(box, QStringLiteral("RadioButton4"), QStringLiteral("Manual"), QRect(left + 76, 22, 80, 20));
    labelledEdit(box, QStringLiteral("IP:"), QStringLiteral("Edit31"), QPoint(10, 48), CaptionWidth,
                 FieldWidth, 4, FieldLength);
    labelledEdit(box, QStringLiteral("NetMask:"), QStringLiteral("Edit32"), QPoint(10, 74), CaptionWidth,
                 FieldWidth, 4, FieldLength);
    labelledEdit(box, QStringLiteral("Gateway:"), QStringLiteral("Edit33"), QPoint(10, 100), CaptionWidth,
                 FieldWidth, 4, FieldLength);
    labelledEdit(box, QStringLiteral("MAC:"), QStringLiteral("Edit39"), QPoint(10, 126), CaptionWidth,
                 FieldWidth, 2, MacLength);
    button(box, QStringLiteral("BitBtn91"), QStringLiteral("Commit"), QRect(left, 156, 80, ButtonHeight));
    button(box, QStringLiteral("BitBtn97"), QStringLiteral("RestartEth"),
           QRect(left + 88, 156, 90, ButtonHeight), 20);
}

// Adds a white rectangle as a child of the group box; the box owns and deletes it. Qt stacks a new
// child above its older siblings, so a frame has to be created before the controls that lie on it,
// or it would cover them.
TShape *frame(QGroupBox *box, const QString &name, const QRect &geometry)
{
    auto *shape = new TShape(box);
    shape->setObjectName(name);
    shape->setGeometry(geometry);
    shape->setBrushColor(Colours::clWhite);
    return shape;
}

void buildSnmp(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox43"), QStringLiteral("SNMP Setting:"),
                           QRect(300, 4, 352, 352));
    // Agent on or off and the community.
    frame(box, QStringLiteral("Shape126"), QRect(6, 20, 340, 60));
    // ON and OFF are children of the group box, not of the frame around them, and so form one
    // exclusive pair.
    radioButton(box, QStringLiteral("RadioButton5"), QStringLiteral("ON"), QRect(96, 26, 60, 20));
    radioButton(box, QStringLiteral("RadioButton6"), QStringLiteral("OFF"), QRect(160, 26, 60, 20));
    QLineEdit *community = labelledEdit(box, QStringLiteral("Community:"), QStringLiteral("Edit46"),
                                        QPoint(14, 52), 82, FieldWidth, 1, FieldLength);
    setPasswordChar(community);

    // The six managers, in two columns of three.
    frame(box, QStringLiteral("Shape127"), QRect(6, 86, 340, 112));
    // Fills the columns downwards: agents 1 to 3 stand at x = 10 and 4 to 6 at x = 178. Agent 5
    // gives (5 - 1) % 3 = 1, so y = 90 + 36 = 126, beside agent 2. The last row ends at 162 + 32 =
    // 194, inside the outer frame, which ends at 198.
    for (int a = 1; a <= 6; ++a) {
        const QString n = QString::number(a);
        const int x = a <= 3 ? 10 : 178;
        const int y = 90 + 36 * ((a - 1) % 3);
        // The number is appended to each prefix, so agent 2 owns Shape172, Label732 and Edit142.
        // The inner frame comes first to stay beneath its label and edit.
        frame(box, QStringLiteral("Shape17") + n, QRect(x, y, 164, 32));
        label(box, QStringLiteral("Label73") + n, QStringLiteral("Agent-%1:").arg(a),
              QRect(x + 4, y + 8, 52, LabelHeight));
        edit(box, QStringLiteral("Edit14") + n, QRect(x + 56, y + 6, 104, EditHeight), 3, FieldLength);
    }

    // The editor of the selected manager.
    frame(box, QStringLiteral("Shape128"), QRect(6, 204, 340, 40));
    // "Agent-", the number of the selected manager and ":" read as one caption.
    caption(box, QStringLiteral("Agent-"), QRect(14, 216, 40, LabelHeight))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The number has a label of its own so that it can change without touching the caption. It
    // fills the eight pixels between "Agent-", which ends at 54, and ":", which starts at 62; a
    // wider number would need both neighbours moved.
    QLabel *number =
            label(box, QStringLiteral("Label205"), QStringLiteral("1"), QRect(54, 216, 8, LabelHeight));
    number->setAlignment(Qt::AlignCenter);
    caption(box, QStringLiteral(":"), QRect(62, 216, 8, LabelHeight));
    edit(box, QStringLiteral("Edit47"), QRect(96, 214, FieldWidth, EditHeight), 4, FieldLength);
    auto *agents = new TUpDown(box);
    agents->setObjectName(QStringLiteral("UpDown7"));
    // The range matches the six managers listed above, and the start position matches the "1" the
    // number label is created with; change them together.
    agents->setRange(1, 6);
    agents->setPosition(1);
    agents->move(96 + FieldWidth + 4, 213);

    // The trap choice needs a group box of its own: as direct children of the SNMP group, these
    // two radio buttons would join ON and OFF in one exclusive set, and choosing a trap mode would
    // clear the agent's state.
    QGroupBox *traps =
            group(box, QStringLiteral("GroupBox36"), QStringLiteral("TrapSelector:"), QRect(6, 250, 220, 54));
    radioButton(traps, QStringLiteral("RadioButton7"), QStringLiteral("Alerts"), QRect(10, 24, 80, 20));
    radioButton(traps, QStringLiteral("RadioButton8"), QStringLiteral("All_Traps"), QRect(100, 24, 100, 20));

    button(box, QStringLiteral("BitBtn100"), QStringLiteral("Commit"), QRect(96, 314, 80, ButtonHeight));
    button(box, QStringLiteral("BitBtn98"), QStringLiteral("RestartEth"), QRect(184, 314, 90, ButtonHeight),
           20);
}

} // namespace

namespace Tabs {

// The three groups are placed by fixed coordinates, not by a layout: account and network share the
// left column, from 4 to 294, and SNMP takes the right one, from 300 to 652. Making the account
// group taller means moving the network group, which starts six pixels below it.
void buildEthernet(QWidget *page)
{
    buildAccount(page);
    buildNetwork(page);
    buildSnmp(page);
}

} // namespace Tabs
