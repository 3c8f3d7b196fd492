#include "platform/db/define.h"

#include "platform/db/own_tables.h"
