// Placeholder builders; each tab's own file replaces its builder here.
#include "Tabs.h"

namespace Tabs {
} // namespace Tabs
