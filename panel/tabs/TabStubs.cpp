// Placeholder builders; each tab's own file replaces its builder here.
#include "Tabs.h"

namespace Tabs {
void buildDashboard(QWidget *) {}
void buildManagement(QWidget *) {}
void buildSoftStart(QWidget *) {}
void buildMasterSlave(QWidget *) {}
void buildThermostat(QWidget *) {}
void buildHumidistat(QWidget *) {}
void buildAlarms1(QWidget *) {}
void buildAlarms2(QWidget *) {}
void buildPduSetting(QWidget *) {}
void buildPduDisplay(QWidget *) {}
void buildEthernet(QWidget *) {}
void buildArchive(QWidget *) {}
} // namespace Tabs
