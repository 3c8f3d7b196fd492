#pragma once

// What the source file of a form includes: the base form and all the simple controls.

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/date_boxes.h"
#include "ui/edit_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/pages.h"
#include "ui/value_boxes.h"
