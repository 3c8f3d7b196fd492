#pragma once

#include <QString>

#include <vector>

/// The result files that the claims platform sends back: dossier records (numbered block lines) and lists (print
/// text), one after the other, each opened by a header line.
namespace orbelin::claims {

/// One record of a result file or of a pasted text.
struct KivInformexRecord {
    QString type;    ///< the header's record type: "R" a dossier record, "S" or "L" a list
    int lijstnr = 0; ///< the header's list number
    QString data;    ///< the record's lines, each followed by CR LF
    QString dossier; ///< the dossier it belongs to, once decoded
    QString id;      ///< the waiting row it was rebuilt from; empty for a read text

    bool isDossierRecord() const { return lijstnr == 9 && type == "R"; }
    bool isCalculationList() const { return lijstnr == 9 && type == "S"; }
};

struct ResultText {
    std::vector<KivInformexRecord> records;
    /// Empty when the text was read, else what to tell the user.
    QString error;
};

/// The two characters that mark a result file as complete.
inline constexpr char controlMarker[] = "\x12\x13";

/// Cuts a received file's text into its records. Lines before the first header belong to none; a file's text must
/// hold the control marker. A text `pasted` by the user needs none, and its lines from the start form a first
/// calculation list. CR LF ends a line, and so does a lone LF.
ResultText readResultText(const QString& text, bool pasted);

/// The lines of a text, ended by CR LF or LF; a last line without an end counts, the empty rest after the last end
/// does not.
QStringList exchangeLines(const QString& text);

/// Whether a list is only the platform's identification: it begins with "INFORMEX" at its first or second character and
/// has at most two lines.
bool isIdentificationList(const QString& data);

} // namespace orbelin::claims
