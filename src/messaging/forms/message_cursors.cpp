// define.h comes first, so that this file defines the tables that the header declares.
#include "platform/db/define.h"

#include "messaging/forms/message_cursors.h"
