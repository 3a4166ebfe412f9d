#pragma once
// TForm1, the main window: its handlers, grouped by the files that define them.

#include "ControlLookup.h"
#include "Errors.h"
#include "Formats.h"
#include "PduLink.h"
#include "MessageBox.h"
#include "Timing.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class ChartHost;
class QCloseEvent;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TAddrBookList;
class TForm2;
class TplShapeProgress;
struct TAddrBookRec;
struct DeviceIdentity;
class TUpDown;
class TuELED;

// The main window. Its handlers keep the names they have in the window's design so that a reader can go
// from a behaviour to its code by name; they are thin: read controls, call the link or the book, write
// controls. The code is split by concern:
//   TForm1.cpp            creation, show, close, the error handler, the message box, the link's signals
//   MainWindowLayout.cpp  the outline: menus, tool bar, connection box, address book, communication box,
//                         the page controls, status bar and about panel
//   Autorefresh.cpp       the autorefresh selector and its timer
//   tabs/*.cpp            the controls of each tab of PDU_Setting
//   Display.cpp           blanking, enabling and filling the tabs from the current records
//   Editors.cpp           slot selection and the step editors
// Every control carries its design name as objectName; other parts find them with findControl.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(const LinkTiming &timing = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    PduLink &link() { return m_link; }

    // ---- Window life cycle, error handler, message box (TForm1.cpp) ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void MyAppException(const KeltaError &error);
    // Modal; returns when the box is closed. Timers keep running meanwhile, but a message that comes
    // while a box is open opens none on top of it: it goes to the monitor with its time, the open box
    // counts it, and the call returns at once.
    void ShowKeltaMessage(const QString &text, int kind);
    void AppConnected(bool connected);
    // Enables the connection box and the polling controls; disabling also empties the four edits.
    void AccessCredentialsShow(bool enable);
    // The start-up unlock of the address book.
    void Timer12Timer();

    // ---- Tool bar (TForm1.cpp) ----
    void BitBtn10Click(); // "Start"/"Stop"
    void BitBtn13Click(); // "Clear Queue"
    void GetData_();
    void GetAllData_();

    // ---- Command-line monitor popup (TForm1.cpp) ----
    void MenuItem2Click(); // Copy
    void MenuItem4Click(); // Copy All
    void MenuItem3Click(); // Clear All

    // ---- Autorefresh (Autorefresh.cpp) ----
    void UpDown5Click();
    void uELED25Click();
    void Get(); // Timer1's tick

    // ---- Display blanking, enabling and filling (Display.cpp, Fill.cpp) ----
    void ClearForm();
    void FillForm();
    void DisableAll(QObject *sender, QGroupBox *group, bool enable);
    void FillData();
    void FillConfiguration(const TConfRec &conf);
    // The display group boxes in the order FillForm and ClearForm walk them.
    const QList<QGroupBox *> &displayGroups();

private:
    struct DisplayControls;
    DisplayControls &displayControls();
    // FillData's parts, in the order it runs them.
    void fillMeasurements(const TDataRec &data);
    void fillPduAlarms(const TEventsRec &events, const TSettRec &sett);
    void fillSlotRows(const TEventsRec &events, const TSettRec &sett);
    void fillPduParameters(const TSettRec &sett);
    void fillSettingTexts(const TSettRec &sett);
    void fillTechData(); // the hidden TechData box from the current records
    std::unique_ptr<DisplayControls> m_displayControls; // looked up once, after the layout is built

public:
    // ---- Slot selection and step editors (Editors.cpp, EditorSteps.cpp) ----
    // Binds the row controls, selectors, step buttons, write-through edits, radio pairs and up-downs of
    // the tabs to the handlers below; run once, after the tabs are built.
    void connectEditors();
    // Row selection: sender is a row control (shape, label, edit or lamp) of one of the nine lists.
    void PanelMouseDown(QObject *sender);
    void AgentsMouseDown(QObject *sender);
    // One step chosen by the sender's Tag (5 +small, 6 +large, 7 -small, 8 -large), then clamped to
    // min (first) and max; left in value and returned.
    int ChangeValue(int &value, const QObject *sender, int min, int max, int smallStep, int largeStep);
    // Refresh handlers: copy the selected row into its editor and highlight the row.
    void SpinEdit1Change(); // THERMOSTAT
    void SpinEdit2Change(); // MANAGEMENT
    void SpinEdit3Change(); // PDU-DISPLAY slot name
    void SpinEdit4Change(); // SOFT-START
    void SpinEdit5Change(); // MASTER-SLAVE
    void SpinEdit6Change(); // HUMIDISTAT
    void SpinEdit7Change(); // ALARMS I
    void SpinEdit8Change(); // PDU-DISPLAY shown slots
    void ComboBox5Change(); // ALARMS II
    void ComboBox6Change(); // PDU-SETTING
    void UpDown7Click(); // SNMP agents
    void RefreshAfterSetting();
    // Step handlers; sender is the step button.
    void BitBtnChangeClick(QObject *sender); // SOFT-START delay
    void BitBtnChange7(QObject *sender); // MASTER-SLAVE, at most one master
    void BitBtnChange1(QObject *sender); // THERMOSTAT T(min)
    void BitBtnChange2(QObject *sender); // THERMOSTAT T(max)
    void BitBtnChange3(QObject *sender); // HUMIDISTAT H(min)
    void BitBtnChange4(QObject *sender); // HUMIDISTAT H(max)
    void BitBtnChange8(QObject *sender); // ALARMS I I(min)
    void BitBtnChange9(QObject *sender); // ALARMS I I(max)
    void BitBtnChange10(QObject *sender); // ALARMS II minimum
    void BitBtnChange11(QObject *sender); // ALARMS II maximum
    void BitBtnChange12(QObject *sender); // PDU-SETTING value
    // Write-through editors of the slot names and the SNMP managers.
    void Edit71Change();
    void Edit47Change();
    // Radio pairs SNTP/Manual, DHCP/Manual, SNMP ON/OFF.
    void RadioButton1Change();
    void RadioButton3Change();
    void RadioButton6Change();
    void BitBtn87Click(); // "System Time"
    void UpDown8Click(); // time zone
    void GroupBox16Click();
    // The slot of the MASTER-SLAVE master (1..8, the highest when several), 0 when there is none.
    int MS_FindMaster();
    // The controls the editors look up on every refresh.
    ControlCache &editorControls() { return m_editorControls; }

    // ---- The commit gate (CommitGate.cpp) ----
    // Every Commit and the slot toggle are held while the window shows anything but this device's live
    // settings: a replayed archive instant holds them until the next live settings read releases them.
    void HoldCommitsUntilLiveSettings();
    bool CommitsHeld() const { return m_commitsHeld; }
    // Keeps the held buttons disabled after the display walk has enabled its groups.
    void applyCommitGate();
    // The blanking forgets which device the tabs were read from and what has been read.
    void forgetDeviceReadings();
    // Before a Commit queues anything: the gate is open, the display has shown the settings line and each
    // of readTags since the last blanking, and from the device the connection box still names. Throws
    // ZudavError naming what is missing (what: the setting the Commit writes).
    void requireDeviceValues(const QStringList &readTags, const QString &what);
    // Nothing may be queued for the device the box names while a session is open or opening to
    // another: it would go out on that session. Throws ZudavError.
    void requireNoSessionToAnotherDevice(const QString &what);
    // A configuration reply decoded, before the window shows anything of it: it counts for the item it
    // names once a configuration fill has shown it.
    void noteDecodedReply(ReplyEffect effect, const QByteArray &line);
    // The configuration fill has shown conf: every item decoded into it counts as read, and its time zone
    // is the device's own text that Label208 shows.
    void creditShownConfiguration(const TConfRec &conf);
    bool wasRead(const QString &readTag) const;
    // A decoded reply the window has shown: the clock editors no longer show what the operator set, and a
    // live settings read counts as read and releases the held Commits, after the fill has enabled them.
    void noteShownReply(ReplyEffect effect, const QString &tag);
    // UpDown8 follows the time zone the device reported, when it reads as one of its positions.
    void syncTimeZoneUpDown();

    // ---- Commits (SlotCommits.cpp, DisplayCommits.cpp, NetworkCommits.cpp) ----
    void connectCommits();
    void BitBtn45Click(); // MANAGEMENT "Turn ON"/"Turn OFF"
    void BitBtn43Click(); // MANAGEMENT
    void BitBtn20Click(); // SOFT-START
    void BitBtn27Click(); // MASTER-SLAVE
    void BitBtn31Click(); // THERMOSTAT
    void BitBtn37Click(); // HUMIDISTAT
    void BitBtn46Click(); // ALARMS I
    void BitBtn52Click(); // ALARMS II
    void BitBtn62Click(); // PDU-DISPLAY "Hide"/"Show"
    void BitBtn60Click(); // LCD Display
    void BitBtn85Click(); // LCD message
    void BitBtn95Click(); // PDU name
    void BitBtn57Click(); // slot names
    void BitBtn58Click(); // PDU-SETTING
    void BitBtn91Click(); // ETHERNET
    void BitBtn97Click(); // "RestartEth"
    void BitBtn92Click(); // login
    void BitBtn93Click(); // password
    void BitBtn100Click(); // SNMP
    void BitBtn86Click(); // Date/Time

    // ---- Menus and the monitor (Menus.cpp, Monitor.cpp) ----
    void connectMenus();
    void MenuPDU_TabClick(QObject *sender); // Setting > a tab: the item's Tag is the tab index
    void MenuItem21Click(); // View > "Show TechData"
    void BB3Click(); // Help > "About" and the about panel's "Close"
    void MenuItem8Click(); // File > "Exit"
    // The monitor keeps its newest lines and follows the newest one unless the operator scrolled up.
    void setUpMonitor();
    // The queued writes ("set_" entries) that a close would drop.
    int queuedWrites() const;
    // Asks before closing when writes are still queued; true when the window may close. The scheduler
    // sends nothing while the question is open; Yes drops the queue, No lets it run on.
    bool confirmCloseWithQueuedWrites();

    // ---- Archive downloads (ArchiveDownloads.cpp) ----
    // Binds the Archive tab's controls and the link's archive reports; run once, after the tabs are built.
    void connectArchive();
    void UpDown4Click(); // the step and function selectors
    void Button1Click(); // "Select data to download"
    void CheckListBox1MouseLeave();
    void CheckListBox1Click(); // the kinds list
    static void LSTimeEdit4Change(QObject *sender); // whole hours
    void BitBtn11Click(); // "Get data"
    qint32 ArchiveStep(TDateTime start, TDateTime stop);
    void ArchiveProgress(TplShapeProgress *bar, TDateTime start, TDateTime stop, TDateTime t);
    void BitBtn2Click(); // "Cancel"
    // The chart window of the latest download and the one activated last; cleared when it is freed.
    QPointer<TForm2> ArchiveChartWindow;
    QPointer<TForm2> ActiveChartWindow;
    // Asks the operator whether to go on with a download of very many rows; true goes on.
    std::function<bool(const QString &question)> ArchiveConfirm;

    // ---- Replay of an archived instant (ArchiveReplay.cpp) ----
    // The records replace the current ones and the tabs show them: DASHBOARD first, the groups without
    // archived data blanked, the memory period unknown, the status bar naming the instant; the Commits
    // stay held until the next live settings read.
    void showArchivedInstant(const TDataRec &data, const TEventsRec &events, const TSettRec &sett,
                             TDateTime x);

    // The message box shown last (none once it is closed).
    TForm8 *Form8() const { return m_form8; }

    // ---- Address book (book/*.cpp) ----
    // The password box shows this mask instead of a stored password.
    static const QString PasswordPlaceholder;
    // Binds the tree, its buttons and popup menu, "Save Address" and the address-book menu items to the
    // handlers below; run once, after the outline is built (a second call does nothing).
    void connectAddressBook();
    // The tree: children built from the list when a group expands and dropped when it collapses.
    void TreeView1Expanding(QTreeWidgetItem *node);
    void TreeView1Collapsed(QTreeWidgetItem *node);
    // Kind + text of each node, ASCII case-insensitive: groups first, then devices, by name.
    static int TreeView1Compare(const QTreeWidgetItem *node1, const QTreeWidgetItem *node2);
    void TreeView1SelectionChanged(); // the path of the selected node into Edit10
    void TreeView1Change(); // nothing selected: the first node is
    void TreeView1EditingEnd(QTreeWidgetItem *node);
    void TreeView1Refresh(QTreeWidgetItem *node);
    static QString Path_(const QTreeWidgetItem *node);
    void BitBtn6Click(); // GetAddress: double click and the popup's default item
    void AddrBookSaveRecord(); // "Save Address"
    void BitBtn5Click(); // "New device"
    void BitBtn3Click(); // "New group"
    void BitBtn7Click(); // "Rename"
    void BitBtn9Click(); // "Delete"
    // The book files. LoadTree replaces the book and the tree when the file opened under the password,
    // and with the records read so far when a record of it is broken (EReadError, rethrown); a file that
    // does not open or a wrong password leave them as they were. SaveTree writes the whole book,
    // replacing the file only once the new one is complete.
    void LoadTree(QString &password, const QString &fileName);
    void SaveTree(const QString &password, const QString &fileName);
    void MenuItem7Click(); // File > "Import Adress Book"
    void MenuItem10Click(); // File > "Export Adress Book"
    void ChangePassword(); // Setting > "Password"
    void unlockAddressBook(); // the start-up unlock that Timer12 runs once

    TAddrBookList &addressBook();
    TAddrBookRec *CurrentNode();
    bool BookLoaded();
    QString SessionPassword();
    QString BookFileName();
    // The tree node that shows a record, when its group is expanded.
    QTreeWidgetItem *treeNodeOf(const TAddrBookRec *record);

private:
    struct AddressBookState;
    AddressBookState &bookState();
    TAddrBookRec *recordOf(const QTreeWidgetItem *node);
    QTreeWidgetItem *selectedNode() const;
    QTreeWidgetItem *selectFirstNodeIfNone();
    void clearTreeSelection();
    void installBook(TAddrBookList &&book, bool expandRoot);
    void appendBookRecord(bool device);
    void dropChildren(QTreeWidgetItem *node);
    void removeNodesOf(const TAddrBookRec *record);
    // False, with the operator told, when the file is the book file that was not read whole at start-up.
    bool mayReplaceBookFile(const QString &fileName);
    // The node's record becomes CurrentNode; nullptr (and CurrentNode unchanged) without one.
    TAddrBookRec *makeCurrent(const QTreeWidgetItem *node);
    std::unique_ptr<AddressBookState> m_addressBookState;

    // Archive downloads.
    void updateGetDataEnabled();
    std::unique_ptr<ChartHost> m_chartHost;
    QList<QPointer<TForm2>> m_downloadWindows; // every chart window a download created

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Outline (MainWindowLayout.cpp).
    void buildLayout();
    void buildMenus();
    void buildToolBar();
    QWidget *buildConnectionBox(QWidget *parent);
    QWidget *buildAddressBook(QWidget *parent);
    QWidget *buildCommunicationBox(QWidget *parent);
    QWidget *buildSettingPages(QWidget *parent);
    QWidget *buildMonitor(QWidget *parent);
    void buildStatusBar();
    void buildAboutPanel(QWidget *parent);

    void connectLink();
    // The message box, or the count of the open one; logged: the handler has already written the
    // message to the monitor.
    void showMessage(const QString &text, int kind, bool logged);
    void logTimedMessage(const QString &text); // "hh:nn:ss:" + text into the monitor
    void showQueueRunning(bool running);
    // Every decoded reply, in this order: the tabs show it, the commit gate notes what they show, and a
    // live settings read ends a replayed instant. A step that fails does not keep the next from running.
    void onReplyDecoded(ReplyEffect effect, const QString &tag, const QByteArray &line);
    void showDecodedReply(ReplyEffect effect);

    PduLink m_link;
    ControlCache m_editorControls {this};
    QTimer m_timer1; // autorefresh
    QTimer m_timer12; // start-up unlock, once after the first show
    QPointer<TForm8> m_form8;
    bool m_commitsHeld = false;
    struct CommitSources;
    std::shared_ptr<CommitSources> m_commitSources;
    CommitSources &commitSources();
    const CommitSources &commitSources() const;
    DeviceIdentity replyDevice() const;
    DeviceIdentity boxDevice() const;
    // The display holds an archived instant no longer: a live settings read or a Clear Form replaced it.
    void endArchivedInstant();

    // Controls of the outline that this window's own handlers use.
    QToolBar *m_toolBar1 = nullptr;
    QPushButton *m_bitBtn16 = nullptr; // "GetData"
    QPushButton *m_bitBtn4 = nullptr; // "GetAllData"
    QPushButton *m_bitBtn10 = nullptr; // "Start"/"Stop"
    QLabel *m_label167 = nullptr; // "CmdQueue: n"
    QPushButton *m_bitBtn13 = nullptr; // "Clear Queue"
    QPushButton *m_bitBtn12 = nullptr; // "ClearForm"
    QLineEdit *m_edit24 = nullptr; // address
    QLineEdit *m_edit22 = nullptr; // login
    QLineEdit *m_edit23 = nullptr; // password box
    QLineEdit *m_edit34 = nullptr; // port
    QTreeWidget *m_treeView1 = nullptr;
    TuELED *m_uELED23 = nullptr; // connected
    QLineEdit *m_edit4 = nullptr; // autorefresh period
    TUpDown *m_upDown5 = nullptr;
    TuELED *m_uELED25 = nullptr; // autorefresh on
    QTabWidget *m_pduSetting = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QMenu *m_ppMenu2 = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    QLabel *m_pastIndicator = nullptr; // "Return to the past: " and the instant the display holds
    QFrame *m_panel4 = nullptr; // about panel
};
