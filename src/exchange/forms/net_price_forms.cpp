#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "exchange/net_price_files.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/db/row_set.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

// "Aanmaken klantendiskettes ...": the net prices of one customer, or of every marked customer, as a file each.

namespace orbelin {

namespace {

using namespace exchange;

constexpr char diskCaption[] = "Aanmaken klantendiskettes ...";

/// The output folder and its button, as both forms have them.
class OutputFolder {
public:
    explicit OutputFolder(KivForm& form) : m_form(form) {}

    /// The setting of the default folder of file output, when there is one.
    void reset() { path = m_form.context().sysvar.filepath; }

    Item row()
    {
        return Row{m_form.text(path).width(50).named("path"),
                   m_form.button("...", [this] { choose(); }).named("cmdPath").always()};
    }

    QString path;

private:
    void choose()
    {
        const QString chosen = QFileDialog::getExistingDirectory(&m_form, "Selecteer een directory",
                                                                 path.isEmpty() ? m_form.context().appl.progdir : path);
        if (chosen.isEmpty())
            return;
        path = QDir::cleanPath(chosen) + '/';
        m_form.refreshform();
    }

    KivForm& m_form;
};

/// Paints what waits to be painted, without taking the user's input meanwhile.
void paint()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

class CustomerDiskForm : public KivForm {
public:
    explicit CustomerDiskForm(Context& context) : KivForm(context, {.caption = diskCaption})
    {
        m_customerKey = &keyInput(
            *this, Binding(m_customer).like(klpx::kl_cod),
            {.mainindex = klpx::tag::code, .opzform = formNames::serklt, .filtform = "filtklant", .nulllead = true});
        m_customerKey->onChange([this] { m_prefix = "VYK"; }).named("klant");
        auto& groups = make<KivBrowseList>(m_rows, GridColumns{GridColumn("Groep", m_group).width(6),
                                                               GridColumn("Omschrijving", m_description).width(28),
                                                               GridColumn("", m_ticked)});
        groups.selectfield(m_ticked).height(12).named("groepen");
        groups.onKey([this, &groups](const KeyStroke& key) { return typeAhead(groups, key); });
        groups.onUpdate([this] { setCaption(m_search.isEmpty() ? oldcaption() : "Groep <" + m_search + ">"); });
        m_groups = &groups;
        setContent(Column{
            options(m_kind, {"Stock artikels", "Alle artikels"}).horizontal().named("soort"),
            Fields{{"Klant", m_customerKey->described(klpx::kl_nam)}},
            groups,
            Row{button("Alles aanklikken", [this] { tickAll(); }).named("cmdAlles"), Stretch()},
            Fields{{"Path", m_folder.row()}},
            label("ER WORDT GEEN REKENING GEHOUDEN MET PROMOTIES!!").bold(),
            okCancel([this] { write(); }),
        });
    }

private:
    bool initvar() override
    {
        m_kind = 1;
        m_folder.reset();
        m_rows.clear();
        context().db.each(db::Query(f_grpx::tag::grcod).select({f_grpx::gr_cod, f_grpx::gr_oms}),
                          [this](const db::Record& group) {
                              m_rows.append()
                                  .setValue(m_group, group[f_grpx::gr_cod])
                                  .setValue(m_description, group[f_grpx::gr_oms].toUpper().left(25))
                                  .setValue(m_ticked, false);
                          });
        return true;
    }

    /// Typing in the code or the description column goes to the first group that begins with what was typed.
    bool typeAhead(KivBrowseList& groups, const KeyStroke& key)
    {
        const int column = groups.activeColumn();
        if (column > 1)
            return false;
        if (key.is(Qt::Key_Backspace) && !m_search.isEmpty()) {
            m_search.chop(1);
        } else if (key.text.size() == 1 && key.text[0].isPrint() && !key.types(u'+') && !key.types(u' ')) {
            m_search += key.text.toUpper();
        } else {
            if (key.is(Qt::Key_Up) || key.is(Qt::Key_Down) || key.is(Qt::Key_Left) || key.is(Qt::Key_Right))
                m_search.clear();
            return false;
        }
        if (!m_search.isEmpty())
            groups.locate(db::startsWith(db::upper(column == 0 ? m_group : m_description), m_search));
        groups.refreshgrid();
        setCaption(m_search.isEmpty() ? oldcaption() : "Groep <" + m_search + ">");
        return true;
    }

    void tickAll()
    {
        for (qsizetype row = 0; row < m_rows.size(); ++row)
            m_rows[row].setValue(m_ticked, true);
        m_groups->refreshgrid();
        m_groups->goTop();
    }

    void write()
    {
        writebuffer();
        if (m_customer.trimmed().isEmpty()) {
            Dsp_Message(ctx, "Gelieve een klant in te vullen!", MessageKind::Information);
            focus().moveTo(*m_customerKey);
            return;
        }
        if (m_prefix.isEmpty()) {
            Dsp_Message(ctx, "Gelieve de bestandsnaam in te geven!", MessageKind::Information);
            return;
        }
        CustomerNetPrices request{.customer = m_customer, .stockOnly = m_kind == 1, .folder = m_folder.path};
        for (qsizetype row = 0; row < m_rows.size(); ++row) {
            if (m_rows[row].value(m_ticked).logical())
                request.groups.append(m_rows[row].value(m_group).text());
        }
        writeCustomerNetPrices(ctx, request, {.article = [this](const QString& text) {
                                   ctx.prompt.notice(text);
                                   paint();
                               }});
        ctx.prompt.notice({});
    }

    int m_kind = 1;
    QString m_customer;
    QString m_prefix;
    QString m_search;
    OutputFolder m_folder{*this};
    KeyInput* m_customerKey = nullptr;
    KivBrowseList* m_groups = nullptr;

    db::WorkTable m_table{"CrGroepen"};
    const db::AnyField& m_group = m_table.add("Groep", ValueType::Text, 3);
    const db::AnyField& m_description = m_table.add("Oms", ValueType::Text, 25);
    const db::AnyField& m_ticked = m_table.add("Aanmaak", ValueType::Logical, 1);
    db::RowSet m_rows{m_table.table()};
};

class MarkedCustomersDiskForm : public KivForm {
public:
    explicit MarkedCustomersDiskForm(Context& context) : KivForm(context, {.caption = diskCaption})
    {
        Label& progress = label("").captionFrom([this] { return m_progress; });
        setContent(Column{
            options(m_kind, {"Voorraad artikels", "Alle artikels"}).horizontal().named("soort"),
            Fields{{"Van groep", combo(m_from, groupChoices()).allowEmpty().width(30).named("vangroep")},
                   {"Tot groep", combo(m_to, groupChoices()).allowEmpty().width(30).named("totgroep")},
                   {"Path", m_folder.row()}},
            progress,
            okCancel([this] { write(); }),
        });
    }

private:
    bool initvar() override
    {
        m_kind = 2;
        m_folder.reset();
        return true;
    }

    void write()
    {
        writebuffer();
        const auto show = [this](const QString& text) {
            m_progress = text;
            refreshform();
            paint();
        };
        const MarkedCustomersFiles files = writeMarkedCustomersNetPrices(
            ctx, {.stockOnly = m_kind == 1, .fromGroup = m_from, .toGroup = m_to, .folder = m_folder.path},
            {.customer = show, .article = [this](const QString& text) {
                 ctx.prompt.notice(text);
                 paint();
             }});
        ctx.prompt.notice({});
        // A file that could not be made keeps the form, so that another folder can be chosen.
        if (!files.stopped)
            release();
    }

    int m_kind = 2;
    QString m_from;
    QString m_to;
    QString m_progress;
    OutputFolder m_folder{*this};
};

} // namespace

void registerNetPriceForms(FormRegistry& forms)
{
    forms.add<CustomerDiskForm>(formNames::kltdisk);
    forms.add<MarkedCustomersDiskForm>(formNames::kltdsk2);
}

} // namespace orbelin
