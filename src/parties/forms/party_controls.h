#pragma once

#include "core/code_list.h"
#include "dataentry/forms/data_form.h"
#include "parties/party_log.h"
#include "reference/forms/choices.h"
#include "ui/controls.h"

namespace orbelin {

class KivDataDetail;

/// The name of a language as the cards print it, or its code when the list of languages lacks it.
QString languageName(Context& ctx, const QString& code);

/// Stores what was dropped on a party's log and shows the new lines; while the party is being edited nothing is
/// stored.
void dropOnPartyLog(KivDataForm& form, const PartyLog& log, const QString& owner, const QStringList& files,
                    const QByteArray& mail);

/// The tab "Logging" of a customer or supplier: the lines with their type, date, time, author and text, the button
/// that opens a line's file, and the drop of files and mails on the list while browsing.
struct LogTab {
    Page& page;
    KivDataDetail& lines;
};
LogTab makeLogTab(KivDataForm& form, const PartyLog& log, std::function<QString()> owner, Item extra = {});

} // namespace orbelin
