#pragma once

#include <QByteArray>

namespace orbelin {

/// The test label of a barcode label printer, in its command language: a 0.50 by 2.60 inch label with one barcode of
/// type 25 holding "123456789012" and its text, each line ended by a carriage return and a line feed.
QByteArray barcodeTestLabel();

} // namespace orbelin
