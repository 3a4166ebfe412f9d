// The commit gate of the main window: what holds every write while the display is not live.
#include "TForm1.h"

void TForm1::HoldCommitsUntilLiveSettings()
{
    m_commitsHeld = true;
}
