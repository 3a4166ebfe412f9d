// The outline of the main window: menus, tool bar, the left column (connection box and address book),
// the communication box, the two page controls, the status bar and the about panel. The tab pages of
// PDU_Setting are filled by the builders of tabs/.
#include "TForm1.h"

#include "ControlLookup.h"
#include "Guard.h"
#include "Led.h"
#include "PasswordChar.h"
#include "UpDown.h"
#include "tabs/TabKit.h"
#include "tabs/Tabs.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Client area of the window; every tab page of PDU_Setting gives its builder this much room.
constexpr QSize WindowSize {926, 724};
// The right column is 926 - 4 - 4 - 252 - 4 = 662 wide, so a page of 656 leaves 6 pixels for the
// frame that tabFrameMargins measures. Widening the page or the left column uses up that rest.
constexpr QSize SettingPageSize {656, 396};
constexpr int LeftColumnWidth = 252;
constexpr int ToolBarHeight = 24;
constexpr int ToolButtonHeight = 22;
constexpr int TabRowHeight = 20;

const QString StatusBarText = QStringLiteral("KELTA Supervisor Device");

// Makes a button but does not place it: the caller still has to add it to the tool bar. The tag
// goes through TabKit::setTag, so it is stored as for the controls of the tab pages.
QPushButton *toolButton(QWidget *parent, const QString &name, const QString &text, int tag)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedHeight(ToolButtonHeight);
    // The Tab key can reach the button, but a click does not take the focus away from the field
    // being edited.
    button->setFocusPolicy(Qt::TabFocus);
    TabKit::setTag(button, tag);
    return button;
}

QFrame *bevel(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(6, ToolButtonHeight);
    return line;
}

// The limit counts characters and says nothing about their meaning. The address book passes 32767,
// which is QLineEdit's own default and so means no special limit.
QLineEdit *boxEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// The callers keep no pointer to these buttons, so the object name is the handle by which other
// code finds them. Changing a name here breaks such a lookup.
QPushButton *boxButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedHeight(ToolButtonHeight);
    return button;
}

// What the style's frame of a page control without a visible tab bar takes around its pages.
QSize tabFrameMargins(const QTabWidget *pages)
{
    // The style is asked where it would put the contents of a 1000 x 1000 trial frame, and the
    // difference is the margin. Contents of 996 x 996, for instance, give 4 x 4. The trial size
    // cancels out as long as the style's margins are constant.
    QStyleOptionTabWidgetFrame option;
    option.initFrom(pages);
    option.rect = QRect(0, 0, 1000, 1000);
    option.shape = QTabBar::RoundedNorth;
    // The tab bar is given no size because the real one is hidden; with its usual height the
    // result would include room for a row that is not shown.
    option.tabBarSize = QSize(0, 0);
    option.lineWidth = pages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pages);
    const QRect contents = pages->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, pages);
    return option.rect.size() - contents.size();
}

// The four pictures of the about panel, 32 x 32.
QPixmap aboutPicture(int which)
{
    // The caller passes 0 to 3 and 3 lands in the default branch, as would any other number. The
    // transparent fill comes first because a new pixmap has undefined contents, and it lets the
    // silver panel show through.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    switch (which) {
    case 0: { // a power strip with its sockets
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(QRectF(2, 9, 28, 14), 3, 3);
        p.setBrush(QColor(0x40, 0x40, 0x40));
        // The sockets start at x = 5, 11.5, 18 and 24.5. The last one ends at 28.5, inside the
        // strip's right edge at 30.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QRectF(5 + 6.5 * i, 13, 4, 6));
        break;
    }
    case 1: { // the lamps of the slots
        const std::array<QColor, 3> colours {QColor(0x00, 0x80, 0x00), QColor(0xFF, 0x00, 0x00),
                                             QColor(0x00, 0x00, 0x80)};
        // The circles start at x = 2, 12 and 22 and are 8 wide, so they stand 2 pixels apart and
        // end at 30.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawEllipse(QRectF(2 + 10 * i, 11, 8, 8));
        }
        break;
    }
    case 2: { // the network
        // The lines are drawn before the circles so that the filled nodes cover the line ends.
        p.drawLine(QPointF(16, 8), QPointF(6, 24));
        p.drawLine(QPointF(16, 8), QPointF(26, 24));
        p.drawLine(QPointF(6, 24), QPointF(26, 24));
        p.setBrush(QColor(0x00, 0x80, 0x80));
        for (const QPointF &c : {QPointF(16, 8), QPointF(6, 24), QPointF(26, 24)})
            p.drawEllipse(c, 4, 4);
        break;
    }
    default: { // the archive chart
        p.drawLine(QPointF(4, 4), QPointF(4, 28));
        p.drawLine(QPointF(4, 28), QPointF(29, 28));
        // No brush is set in this branch, so drawPath strokes the curve only. With a brush the
        // open path would be filled as if it were closed.
        QPainterPath curve;
        curve.moveTo(5, 24);
        curve.lineTo(11, 17);
        curve.lineTo(16, 20);
        curve.lineTo(22, 9);
        curve.lineTo(28, 12);
        p.setPen(QPen(QColor(0xFF, 0x00, 0x00), 2));
        p.drawPath(curve);
        break;
    }
    }
    return pixmap;
}

} // namespace

// Builds the whole widget tree and gives the controls their object names. It has to run before
// connectMenus, which finds the menu entries and the "Close" button of the about panel by those
// names.
void TForm1::buildLayout()
{
    setWindowTitle(QStringLiteral("KELTA Supervisor Device - Control Panel"));
    QFont windowFont(QStringLiteral("DejaVu Sans"));
    windowFont.setPixelSize(11);
    // Set before any child exists, so that the children inherit this font from the start and sizes
    // measured while building are based on it.
    setFont(windowFont);
    setFixedSize(WindowSize);
    // The available geometry leaves out task bars and may start away from (0, 0) on a second
    // screen, hence its centre is used and not half its size. For 1920 x 1040 at (0, 0) the centre
    // is (959, 519) and the window goes to (496, 157). Without a screen the position is left to
    // the system.
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - QPoint(WindowSize.width() / 2, WindowSize.height() / 2));

    buildMenus();
    buildToolBar();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Panel1"));
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(4, 4, 4, 2);
    columns->setSpacing(4);

    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(buildConnectionBox(central));
    // The stretch of 1 gives the address book all the height the connection box leaves over; the
    // monitor in the right column gets its height in the same way.
    left->addWidget(buildAddressBook(central), 1);
    auto *leftColumn = new QWidget(central);
    leftColumn->setObjectName(QStringLiteral("Panel2"));
    leftColumn->setFixedWidth(LeftColumnWidth);
    // Both boxes were created with central as their parent. Setting the layout moves them under
    // leftColumn, whose fixed width then holds for them.
    leftColumn->setLayout(left);
    // A layout set on a widget takes the style's margins by default. They are cleared so that the
    // left boxes line up with the right column, which is a nested layout without margins.
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(leftColumn);

    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(buildCommunicationBox(central));
    right->addWidget(buildSettingPages(central));
    right->addWidget(buildMonitor(central), 1);
    columns->addLayout(right, 1);

    setCentralWidget(central);
    buildStatusBar();
}

void TForm1::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    struct Item
    {
        const char *name;
        const char *caption; // nullptr: a separator
        int tag;
        bool visible;
    };
    const auto addItems = [](QMenu *menu, std::initializer_list<Item> items) {
        for (const Item &item : items) {
            QAction *action =
                    item.caption ? menu->addAction(QString::fromLatin1(item.caption)) : menu->addSeparator();
            action->setObjectName(QString::fromLatin1(item.name));
            action->setProperty("Tag", item.tag);
            action->setVisible(item.visible);
        }
    };

    QMenu *file = bar->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    addItems(file,
             {{"MenuItem29", "Load Setting", 0, false},
              {"MenuItem28", "Save Setting", 0, false},
              {"MenuItem27", nullptr, 0, false},
              {"MenuItem7", "Import Adress Book", 0, true},
              {"MenuItem10", "Export Adress Book", 0, true},
              {"MenuItem9", nullptr, 0, true},
              {"MenuItem8", "Exit", 0, true}});

    QMenu *view = bar->addMenu(tr("View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    addItems(view, {{"MenuItem21", "Show TechData", 0, true}});
    findControl<QAction>(this, QStringLiteral("MenuItem21"))->setCheckable(true);

    // The Tag of each tab entry is the index of its tab in PDU_Setting.
    QMenu *setting = bar->addMenu(tr("Setting"));
    setting->setObjectName(QStringLiteral("SettingMenu"));
    addItems(setting,
             {{"MenuItem45", "DASHBOARD", 0, true},
              {"MenuItem26", "MAINTENANCE", 1, true},
              {"MenuItem11", "SOFT-START", 2, true},
              {"MenuItem14", "MASTER-SLAVE", 3, true},
              {"MenuItem13", "THERMOSTAT", 4, true},
              {"MenuItem18", "HUMIDISTAT", 5, true},
              {"MenuItem12", "ALARMS I", 6, true},
              {"MenuItem35", "ALARMS II", 7, true},
              {"MenuItem15", "PDU-SETTING", 8, true},
              {"MenuItem36", "PDU-DISPLAY", 9, true},
              {"MenuItem37", "ETHERNET", 10, true},
              {"MenuItem42", nullptr, 0, true},
              {"MenuItem34", "Archive", 11, true},
              {"MenuItem40", nullptr, 0, true},
              {"MenuItem41", "Password", 0, true}});

    QMenu *help = bar->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    addItems(help, {{"MenuItem23", "About", 0, true}});
}

void TForm1::buildToolBar()
{
    m_toolBar1 = new QToolBar(this);
    m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar1->setMovable(false);
    m_toolBar1->setFloatable(false);
    // Without this a right click on the bar would reach the main window, whose standard menu lets
    // the user hide tool bars.
    m_toolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // 24 + 4 = 28 pixels leave 3 above and 3 below the buttons, which are 22 high.
    m_toolBar1->setFixedHeight(ToolBarHeight + 4);
    addToolBar(Qt::TopToolBarArea, m_toolBar1);

    // Tag 100 keeps the tool bar out of the display walks.
    m_bitBtn16 = toolButton(m_toolBar1, QStringLiteral("BitBtn16"), QStringLiteral("GetData"), 100);
    m_bitBtn4 = toolButton(m_toolBar1, QStringLiteral("BitBtn4"), QStringLiteral("GetAllData"), 100);
    m_toolBar1->addWidget(m_bitBtn16);
    m_toolBar1->addWidget(m_bitBtn4);
    m_toolBar1->addWidget(bevel(m_toolBar1, QStringLiteral("Bevel2")));
    // A plain spacer of a fixed 40 pixels between the two bevels; it does not grow with the bar.
    auto *stretch = new QWidget(m_toolBar1);
    stretch->setFixedWidth(40);
    m_toolBar1->addWidget(stretch);
    m_toolBar1->addWidget(bevel(m_toolBar1, QStringLiteral("Bevel1")));

    m_bitBtn10 = toolButton(m_toolBar1, QStringLiteral("BitBtn10"), QStringLiteral("Start"), 0);
    m_bitBtn10->setMinimumWidth(64);
    m_toolBar1->addWidget(m_bitBtn10);

    auto *panel5 = new QFrame(m_toolBar1);
    panel5->setObjectName(QStringLiteral("Panel5"));
    panel5->setFrameShape(QFrame::StyledPanel);
    panel5->setFixedSize(96, ToolButtonHeight);
    // A child widget does not paint its own Window colour unless this is on, so the green set
    // below would stay invisible.
    panel5->setAutoFillBackground(true);
    QPalette money = panel5->palette();
    money.setColor(QPalette::Window, Colours::clMoneyGreen);
    panel5->setPalette(money);
    m_label167 = new QLabel(QStringLiteral("CmdQueue: 0"), panel5);
    m_label167->setObjectName(QStringLiteral("Label167"));
    m_label167->setAlignment(Qt::AlignCenter);
    auto *panelLayout = new QHBoxLayout(panel5);
    panelLayout->setContentsMargins(2, 0, 2, 0);
    panelLayout->addWidget(m_label167);
    m_toolBar1->addWidget(panel5);

    m_bitBtn13 = toolButton(m_toolBar1, QStringLiteral("BitBtn13"), QStringLiteral("Clear Queue"), 100);
    m_bitBtn12 = toolButton(m_toolBar1, QStringLiteral("BitBtn12"), QStringLiteral("ClearForm"), 100);
    m_toolBar1->addWidget(m_bitBtn13);
    m_toolBar1->addWidget(m_bitBtn12);

    connect(m_bitBtn16, &QPushButton::clicked, this, guarded(this, &TForm1::GetData_));
    connect(m_bitBtn4, &QPushButton::clicked, this, guarded(this, &TForm1::GetAllData_));
    connect(m_bitBtn10, &QPushButton::clicked, this, guarded(this, &TForm1::BitBtn10Click));
    connect(m_bitBtn13, &QPushButton::clicked, this, guarded(this, &TForm1::BitBtn13Click));
    connect(m_bitBtn12, &QPushButton::clicked, this, guarded(this, &TForm1::ClearForm));
}

QWidget *TForm1::buildConnectionBox(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Connection:"), parent);
    box->setObjectName(QStringLiteral("GroupBox7"));
    auto *form = new QFormLayout(box);
    form->setContentsMargins(6, 4, 6, 6);
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The limits differ by field: 35 characters for the address, 15 each for login and password,
    // and 5 for the port, enough for the highest port number, 65535.
    m_edit24 = boxEdit(box, QStringLiteral("Edit24"), 35);
    m_edit22 = boxEdit(box, QStringLiteral("Edit22"), 15);
    m_edit23 = boxEdit(box, QStringLiteral("Edit23"), 15);
    m_edit34 = boxEdit(box, QStringLiteral("Edit34"), 5);
    setPasswordChar(m_edit23);
    m_edit34->setFixedWidth(60);
    form->addRow(QStringLiteral("Address:"), m_edit24);
    form->addRow(QStringLiteral("Login:"), m_edit22);
    form->addRow(QStringLiteral("Password:"), m_edit23);

    // The port field is narrow, so its row also carries the save button; the stretch between them
    // pushes the button to the right edge.
    auto *portRow = new QHBoxLayout;
    portRow->addWidget(m_edit34);
    portRow->addStretch(1);
    portRow->addWidget(boxButton(box, QStringLiteral("BB2"), QStringLiteral("Save Address")));
    form->addRow(QStringLiteral("Port:"), portRow);
    return box;
}

QWidget *TForm1::buildAddressBook(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Adress book:"), parent);
    box->setObjectName(QStringLiteral("GroupBox1"));
    // Two columns in four rows: search field and button, tree, path line, and the nested grid of
    // buttons. Everything below the first row spans both columns, and only the tree's row
    // stretches.
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setSpacing(4);

    grid->addWidget(boxEdit(box, QStringLiteral("Edit11"), 32767), 0, 0);
    grid->addWidget(boxButton(box, QStringLiteral("BitBtn1"), QStringLiteral("Search")), 0, 1);

    m_treeView1 = new QTreeWidget(box);
    m_treeView1->setObjectName(QStringLiteral("TreeView1"));
    m_treeView1->setHeaderHidden(true);
    m_treeView1->setColumnCount(1);
    // A double click or a key press on an item does not open an editor in the tree.
    m_treeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(m_treeView1, 1, 0, 1, 2);

    auto *path = boxEdit(box, QStringLiteral("Edit10"), 32767);
    path->setReadOnly(true);
    grid->addWidget(path, 2, 0, 1, 2);

    auto *buttons = new QGridLayout;
    buttons->setSpacing(4);
    buttons->addWidget(boxButton(box, QStringLiteral("BitBtn3"), QStringLiteral("New group")), 0, 0);
    buttons->addWidget(boxButton(box, QStringLiteral("BitBtn5"), QStringLiteral("New device")), 0, 1);
    buttons->addWidget(boxButton(box, QStringLiteral("BitBtn7"), QStringLiteral("Rename")), 1, 0);
    buttons->addWidget(boxButton(box, QStringLiteral("BitBtn9"), QStringLiteral("Delete")), 1, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
    return box;
}

// The controls of this box stand at fixed pixel positions instead of in a layout, so a longer
// caption or a larger font needs new coordinates. The fixed height of 46 fits the row, whose edit
// field ends at y = 38.
QWidget *TForm1::buildCommunicationBox(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Communication:"), parent);
    box->setObjectName(QStringLiteral("GroupBox5"));
    box->setFixedHeight(46);

    TabKit::caption(box, QStringLiteral("Connected:"), QRect(10, 20, 62, 16));
    m_uELED23 = TabKit::led(box, QStringLiteral("uELED23"), {74, 20});
    TabKit::setTag(m_uELED23, 100);

    TabKit::caption(box, QStringLiteral("Autorefresh:"), QRect(120, 20, 70, 16));
    m_edit4 = new QLineEdit(QStringLiteral("off"), box);
    m_edit4->setObjectName(QStringLiteral("Edit4"));
    m_edit4->setReadOnly(true);
    m_edit4->setGeometry(192, 18, 52, 20);
    // Events for this field pass through the form's eventFilter before the field sees them.
    m_edit4->installEventFilter(this);
    m_upDown5 = new TUpDown(box);
    m_upDown5->setObjectName(QStringLiteral("UpDown5"));
    // The edit field ends at x = 192 + 52 = 244, so the arrows at 245 look attached to it.
    m_upDown5->move(245, 17);
    m_upDown5->setRange(1, 8);
    m_upDown5->setPosition(1);
    m_uELED25 = TabKit::led(box, QStringLiteral("uELED25"), {268, 20});
    TabKit::setTag(m_uELED25, 100);

    auto *model = new QLabel(QStringLiteral("QELM-K7"), box);
    model->setObjectName(QStringLiteral("ModelLabel"));
    QFont modelFont = model->font();
    modelFont.setBold(true);
    modelFont.setPixelSize(16);
    model->setFont(modelFont);
    model->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model->setGeometry(480, 14, 170, 26);

    // Connected only after range and position are set, so that setting them up does not run the
    // handler. The direct call below then brings the controls into the state of position 1 once
    // they all exist.
    connect(m_upDown5, &TUpDown::clicked, this, guarded(this, &TForm1::UpDown5Click));
    connect(m_uELED25, &TuELED::doubleClicked, this, guarded(this, &TForm1::uELED25Click));
    UpDown5Click(); // position 1: "off", Timer1 at its period but stopped, the lamp white
    return box;
}

QWidget *TForm1::buildSettingPages(QWidget *parent)
{
    // The about panel lies over the tab area, so both share this holder.
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("Panel3"));

    m_pduSetting = new QTabWidget(holder);
    m_pduSetting->setObjectName(QStringLiteral("PDU_Setting"));

    // A row ties a tab's object name and caption to the function that fills it. The order of the
    // rows gives the tab indices, so moving or inserting one also means changing the Tags in the
    // Setting menu.
    struct Page
    {
        const char *name;
        const char *caption;
        void (*build)(QWidget *);
    };
    static const Page pages[] = {
            {"TabSheet1", "DASHBOARD", Tabs::buildDashboard},
            {"TabSheet2", "MANAGEMENT", Tabs::buildManagement},
            {"TabSheet3", "SOFT-START", Tabs::buildSoftStart},
            {"TabSheet4", "MASTER-SLAVE", Tabs::buildMasterSlave},
            {"TabSheet5", "THERMOSTAT", Tabs::buildThermostat},
            {"TabSheet6", "HUMIDISTAT", Tabs::buildHumidistat},
            {"TabSheet7", "ALARMS I", Tabs::buildAlarms1},
            {"TabSheet8", "ALARMS II", Tabs::buildAlarms2},
            {"TabSheet9", "PDU-SETTING", Tabs::buildPduSetting},
            {"TabSheet10", "PDU-DISPLAY", Tabs::buildPduDisplay},
            {"TabSheet11", "ETHERNET", Tabs::buildEthernet},
            {"TabSheet12", "Archive", Tabs::buildArchive},
    };
    for (const Page &page : pages) {
        // The sheet has no parent yet; addTab takes it over, and from then on the tab widget owns
        // it.
        auto *sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(page.name));
        // The size is fixed before the builder runs, so the builder can count on the full page.
        // The sheet is also added first, so that its controls are created inside the window and
        // with its font.
        sheet->setFixedSize(SettingPageSize);
        m_pduSetting->addTab(sheet, QString::fromLatin1(page.caption));
        page.build(sheet);
    }

    // Twelve captions do not fit one row of tabs across a page, so the tabs are shown in two rows of
    // six, as a multi-line page control does; the page control's own tab bar stays hidden and follows.
    m_pduSetting->tabBar()->hide();
    // With margins of 4 x 4 the page control becomes 660 x 400, which leaves exactly 656 x 396 for
    // a page.
    const QSize pagesSize = SettingPageSize + tabFrameMargins(m_pduSetting);
    m_pduSetting->setFixedSize(pagesSize);

    // Exclusive means that checking one button unchecks the one before. Each button's id is its
    // tab index, which lets the signals below be joined without a translation.
    auto *tabs = new QButtonGroup(holder);
    tabs->setExclusive(true);
    auto *rows = new QWidget(holder);
    rows->setObjectName(QStringLiteral("TabRows"));
    auto *rowsLayout = new QGridLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    // Rounding up keeps the buttons in two rows for an odd count too, and the height computed
    // below relies on two. Twelve tabs give (12 + 1) / 2 = 6 per row, so tab 7 goes to row 1,
    // column 1; thirteen would give 7 and 6.
    const int perRow = (m_pduSetting->count() + 1) / 2;
    for (int i = 0; i < m_pduSetting->count(); ++i) {
        auto *tab = new QToolButton(rows);
        tab->setObjectName(QStringLiteral("TabButton%1").arg(i));
        tab->setText(m_pduSetting->tabText(i));
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::TabFocus);
        // A tool button normally keeps its natural width; expanding makes the rows fill the width
        // of the page control.
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tab->setFixedHeight(TabRowHeight);
        tabs->addButton(tab, i);
        rowsLayout->addWidget(tab, i / perRow, i % perRow);
    }
    // The page control announced tab 0 while the pages were being added, before the connection
    // below existed, so the first button is checked by hand.
    tabs->button(0)->setChecked(true);
    // The two connections do not chase each other: idClicked comes from a click and not from
    // setChecked. A menu choice changes the current tab, which checks its button, and there it
    // ends.
    connect(tabs, &QButtonGroup::idClicked, m_pduSetting, &QTabWidget::setCurrentIndex);
    connect(m_pduSetting, &QTabWidget::currentChanged, tabs, [tabs](int index) {
        // The index is -1 when no tab is current; button() then returns null and nothing is
        // checked.
        if (QAbstractButton *tab = tabs->button(index))
            tab->setChecked(true);
    });

    const int rowsHeight = 2 * TabRowHeight;
    // The holder has no layout, so rows and page control are placed by hand: the rows take the top
    // 40 pixels and the pages follow directly below.
    rows->setGeometry(0, 0, pagesSize.width(), rowsHeight);
    m_pduSetting->move(0, rowsHeight);
    holder->setFixedSize(pagesSize.width(), rowsHeight + pagesSize.height());

    // Built last, because a later sibling lies above earlier ones and the panel has to cover the
    // pages.
    buildAboutPanel(holder);
    return holder;
}

void TForm1::buildAboutPanel(QWidget *parent)
{
    m_panel4 = new QFrame(parent);
    m_panel4->setObjectName(QStringLiteral("Panel4"));
    m_panel4->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_panel4->setLineWidth(1);
    m_panel4->setAutoFillBackground(true);
    QPalette silver = m_panel4->palette();
    silver.setColor(QPalette::Window, Colours::clSilver);
    m_panel4->setPalette(silver);
    // The position is repeated as AboutPanelPlace in panel/Menus.cpp, which BB3Click applies at
    // each toggle. Change both together, or the panel jumps to the other place when first opened.
    m_panel4->setGeometry(165, 123, 336, 208);

    for (int i = 0; i < 4; ++i) {
        auto *picture = new QLabel(m_panel4);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        picture->setPixmap(aboutPicture(i));
        // The pictures start at x = 24, 104, 184 and 264 within the panel's 336 pixels.
        picture->setGeometry(24 + 80 * i, 14, 32, 32);
    }
    // The height follows the font size: the title at 58 is 16 + 8 = 24 high and ends at 82, just
    // above the subtitle at 84. A larger font therefore means moving the lines below it.
    const auto line = [this](const QString &name, const QString &text, int top, int pixelSize, bool bold) {
        auto *label = new QLabel(text, m_panel4);
        label->setObjectName(name);
        QFont f = label->font();
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(8, top, 320, pixelSize + 8);
        return label;
    };
    line(QStringLiteral("AboutTitle"), QStringLiteral("KELTA Supervisor Device"), 58, 16, true);
    line(QStringLiteral("AboutSubtitle"),
         QStringLiteral("Control Panel for QELM-K7 power distribution units"), 84, 11, false);
    line(QStringLiteral("AboutVersion"), QStringLiteral("v.1.0d"), 108, 13, true);
    line(QStringLiteral("AboutLink"), QStringLiteral("Telnet control, address book and archive viewer"), 132,
         11, false);

    auto *close = new QPushButton(QStringLiteral("Close"), m_panel4);
    close->setObjectName(QStringLiteral("BB3"));
    // Panel size less a margin of 8 and the button's own size gives (253, 176), the lower right
    // corner. The numbers 336 and 208 repeat the panel's geometry and have to change with it.
    close->setGeometry(336 - 8 - 75, 208 - 8 - 24, 75, 24);
    // A child that is not hidden explicitly would appear together with the window. BB3Click tests
    // this same flag to decide whether to open or close the panel.
    m_panel4->hide();
}

QWidget *TForm1::buildMonitor(QWidget *parent)
{
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("PageControl2"));
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheetMonitor"));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);

    m_memo1 = new QPlainTextEdit(sheet);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    // Each line of text stays on one row, and a long one is reached with the horizontal scroll
    // bar.
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Text added by the program would otherwise be recorded as undo steps and take ever more
    // memory, though a read-only view has no use for them.
    m_memo1->setUndoRedoEnabled(false);
    layout->addWidget(m_memo1);
    pages->addTab(sheet, QStringLiteral("Command line monitor"));

    m_ppMenu2 = new QMenu(this);
    m_ppMenu2->setObjectName(QStringLiteral("PpMenu2"));
    // Adds one entry and connects it in a single step; the name allows the action to be found
    // later, as with the main menu.
    const auto item = [this](const char *name, const QString &caption, void (TForm1::*handler)()) {
        QAction *action = m_ppMenu2->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    item("MenuItem2", QStringLiteral("Copy"), &TForm1::MenuItem2Click);
    item("MenuItem4", QStringLiteral("Copy All"), &TForm1::MenuItem4Click);
    m_ppMenu2->addSeparator()->setObjectName(QStringLiteral("MenuItem19"));
    item("MenuItem3", QStringLiteral("Clear All"), &TForm1::MenuItem3Click);
    // Replaces the editor's standard context menu: the widget only reports the request, and the
    // form opens its own menu.
    m_memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, so the viewport has to map it;
    // mapping from the editor would be off by its frame. popup() returns at once and does not wait
    // for a choice.
    connect(m_memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_ppMenu2->popup(m_memo1->viewport()->mapToGlobal(at)); });
    return pages;
}

void TForm1::buildStatusBar()
{
    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setSizeGripEnabled(false);
    m_pastIndicator = new QLabel(m_statusBar1);
    m_pastIndicator->setObjectName(QStringLiteral("PastIndicator"));
    m_pastIndicator->hide(); // while the display holds an archived instant only
    m_statusBar1->addPermanentWidget(m_pastIndicator);
    auto *panel = new QLabel(StatusBarText, m_statusBar1);
    panel->setObjectName(QStringLiteral("StatusPanel0"));
    panel->setFixedWidth(150);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusBar1->addPermanentWidget(panel);
    setStatusBar(m_statusBar1);
}
