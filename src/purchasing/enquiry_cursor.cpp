// define.h comes first, so that this file defines the table that the header declares.
#include "platform/db/define.h"

#include "purchasing/enquiry_cursor.h"
