#pragma once
// The builders of the tabs of PDU_Setting.

class QWidget;

// Builders of the tabs of PDU_Setting, one per tab, each filling the page it is given with the tab's
// group boxes and controls under their object names. The main window calls them in tab order.
namespace Tabs {
void buildDashboard(QWidget *page); // 0 DASHBOARD
void buildManagement(QWidget *page); // 1 MANAGEMENT
void buildSoftStart(QWidget *page); // 2 SOFT-START
void buildMasterSlave(QWidget *page); // 3 MASTER-SLAVE
void buildThermostat(QWidget *page); // 4 THERMOSTAT
void buildHumidistat(QWidget *page); // 5 HUMIDISTAT
void buildAlarms1(QWidget *page); // 6 ALARMS I
void buildAlarms2(QWidget *page); // 7 ALARMS II
void buildPduSetting(QWidget *page); // 8 PDU-SETTING
void buildPduDisplay(QWidget *page); // 9 PDU-DISPLAY
void buildEthernet(QWidget *page); // 10 ETHERNET
void buildArchive(QWidget *page); // 11 Archive
} // namespace Tabs
