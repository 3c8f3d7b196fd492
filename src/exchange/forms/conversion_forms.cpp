#include "core/appl.h"
#include "core/dossier.h"
#include "core/prompt.h"
#include "exchange/conversions.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

// The one-off conversions: each form runs its job with OK and closes, and Annuleren closes it without doing anything.

namespace orbelin {

namespace {

using namespace exchange;

/// A form of OK and Annuleren alone is as wide as its caption needs.
constexpr QSize okCancelSize(340, 0);

/// Shows what went wrong and stays, or closes with `done` when it is given.
void finish(KivForm& form, const ConversionResult& result, const QString& done = {})
{
    Context& ctx = form.context();
    if (!result.ok()) {
        ctx.prompt.message({result.message, MessageKind::Stop});
        return;
    }
    if (!done.isEmpty())
        ctx.prompt.tell(done);
    form.release();
}

/// `convart`: the supplier discounts of the older version's dossier.
class ConvertOldDossier : public KivForm {
public:
    explicit ConvertOldDossier(Context& context)
        : KivForm(context, {.caption = "Conversie oud dos-dossier naar windows-versie"})
    {
        setContent(Column{
            label("DIRECTORY OUD DOS DOSSIER"),
            text(m_oldFolder).width(60).named("olddir"),
            label("DEFINITIE NIEUWE DATABASE"),
            // The conversion works on the dossier in use, which stands here.
            display(m_database).width(60).named("newdb"),
            check("Artikels(f_arpx)", m_articles).named("chkArtikels"),
            okCancel([this] { convert(); }),
        });
    }

private:
    bool initvar() override
    {
        m_database = QDir::toNativeSeparators(ctx.appl.progdir);
        m_articles = false;
        return true;
    }

    void convert()
    {
        writebuffer();
        if (!m_articles) {
            release();
            return;
        }
        if (m_oldFolder.trimmed().isEmpty() || !QDir(m_oldFolder.trimmed()).exists()) {
            ctx.prompt.message({"De directory van het oude dossier bestaat niet", MessageKind::Stop});
            return;
        }
        finish(*this, convertSupplierDiscounts(ctx, m_oldFolder.trimmed()));
    }

    QString m_oldFolder;
    QString m_database;
    bool m_articles = false;
};

/// `undelete`: the delivery notes deleted since the last pack.
class UndeleteDeliveryNotes : public KivForm {
public:
    explicit UndeleteDeliveryNotes(Context& context) : KivForm(context, {.caption = "Undelete", .size = okCancelSize})
    {
        setContent(Column{okCancel([this] { finish(*this, undeleteDeliveryNotes(ctx), "Ok!"); })});
    }
};

/// `convers_100`: prices per 100 become prices per piece.
class ConvertPer100 : public KivForm {
public:
    explicit ConvertPer100(Context& context)
        : KivForm(context, {.caption = "Overschakelen naar vkp/st", .size = okCancelSize})
    {
        setContent(Column{okCancel([this] { convert(); })});
    }

private:
    void convert()
    {
        const ConversionResult result = convertPricesPer100(ctx);
        if (!result.ok()) {
            ctx.prompt.message({result.message, MessageKind::Stop});
            return;
        }
        ctx.prompt.notice("KLAAR");
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(500);
        ctx.prompt.notice({});
        release();
    }
};

} // namespace

void registerConversionForms(FormRegistry& forms)
{
    forms.add<ConvertOldDossier>(formNames::convart);
    forms.add<UndeleteDeliveryNotes>(formNames::undelete);
    forms.add<ConvertPer100>(formNames::convers_100);
}

} // namespace orbelin
