#include "CommandQueue.h"
// Placeholder: the link work fills this in.
