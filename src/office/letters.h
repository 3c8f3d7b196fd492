#pragma once

#include "core/code_list.h"
#include "office/mail_merge.h"
#include "platform/db/row.h"
#include "platform/expr/expression.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace orbelin {
class Context;
}

/// The rules of a letters form: its folders, its data sources and letters, and the output of one letter with its
/// follow-up letters, its merge data and its dossier log. A concrete letters form supplies the event table and the
/// three hooks: the rows to merge, the dossier log and the e-mail data.
namespace orbelin {
struct KivAutoEvent;
}

namespace orbelin::office {

using orbelin::KivAutoEvent;

struct LetterEvent {
    QString description;
    QString code;
};

/// One merge field: an expression over the source records, or a fixed text (the names beginning with "_").
struct ExportField {
    QString name;
    QString expression;
    bool fixed = false;
    QString text;
    MergeField field;
    enum class Shown { AsIs, Number, Date } shown = Shown::AsIs;
    int decimals = 0;
    std::optional<expr::Expression> parsed;
};

struct SourceTable {
    QString alias;
    bool blank = false;
};

class KivBrievenWord {
public:
    KivBrievenWord(Context& ctx, const QString& name);
    virtual ~KivBrievenWord();

    Context& ctx() { return m_ctx; }
    const QString& name() const { return m_name; }

    // The form's properties.
    QString dossier;
    /// The form's name padded to 50, as `autodocs` and the export definitions hold it.
    QString formname;
    QString word_path;
    QString word_path_templates;
    QString word_logpath;
    bool word_toon_bestandsnaam_scherm = false;
    bool word_toon_lograppel_scherm = false;
    std::vector<LetterEvent> prtEvents;
    std::vector<SourceTable> tExpTables;
    std::vector<ExportField> tExpData;
    MergeData curData;
    /// The combined source record of the last merged row.
    std::map<QString, Value> datarecord;
    QString email_to, email_cc, email_bcc, email_subject, email_body;
    /// The event whose letter is being made, for `makeData`; null outside an event run.
    const KivAutoEvent* Event = nullptr;
    /// The reminder run is making the letters.
    bool herinnering = false;
    /// The letter selected in the form.
    QString selectedCode;
    /// Document kinds (description, code; "L" a list) and data-source kinds (description, code, table alias).
    CodeList tTypeDocument{{"Lijst", "L"}};
    struct SourceKind {
        QString description, code, alias;
    };
    std::vector<SourceKind> tTypeLijsten;

    MailMerge& mailmerge();

    /// The folder in which the program's documents live: the setting, else the dossier's own `Word` folder.
    QString wordRoot() const;
    /// The folder of a data source: "#" and its name in the form's folder.
    QString sourceFolder(const QString& source) const;
    /// The letter's main document.
    QString autodoc2file(const db::Row& definition) const;
    /// The data sources of the form, in table order.
    QStringList dataSources();

    /// Produces one letter. False only when no definition has the code.
    bool opendoc(int action, const QString& code = {}, const QString& dossierLetter = {},
                 std::optional<bool> noShow = {}, bool leaveWordOpen = false);
    bool makeStruct(const QString& source, const QString& language, const QString& kind);
    /// Appends one row to `curData` from the current source records.
    void insertrecord(const QString& listKind);

    /// The current record of each source table, which `makeData` positions before `insertrecord`.
    std::map<QString, db::Row> current;

    /// Whether the last `opendoc` made its letter.
    bool lastMade() const { return m_made; }

    /// A place for a concrete letters form to prepare the heading of a list; here it does nothing.
    virtual void makeheader(int listNumber);

protected:
    virtual bool makeData(const QString& listKind) = 0;
    virtual void doslog(const QString& description, const QString& code, const QString& path, bool noShow) = 0;
    virtual void set_email_info(const QString& profile) = 0;

private:
    bool produce(int action, const db::Row& definition, const QString& dossierLetter, bool noShow, bool leaveWordOpen);
    void writeDataFile();

    Context& m_ctx;
    QString m_name;
    std::unique_ptr<MailMerge> m_mailmerge;
    /// The letters being produced, outermost first, so that a ring of follow-up letters is cut.
    std::set<QString> m_chain;
    bool m_made = false;
};

/// Why a new data source may not have that name: it is empty or has 30 characters or more. Nothing when it may.
std::optional<QString> refusedSourceName(const QString& name);

/// The number as the merge shows a numeric field: decimal comma, "." between thousands, at least `decimals`.
QString mergedNumber(const Decimal& number, int decimals);

} // namespace orbelin::office
