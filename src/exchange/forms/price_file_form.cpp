#include "core/appl.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "exchange/price_file_import.h"
#include "exchange/price_file_profile.h"
#include "platform/db/query.h"
#include "platform/files/paths.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"
#include "ui/form_events.h"
#include "ui/form_registry.h"
#include "ui/list_box.h"
#include "ui/pages.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

// "Inlezen Leveranciersbestanden": the profile of one supplier's price file on four pages, and the run that reads
// the file on the first.

namespace orbelin {

namespace {

using namespace exchange;

/// Long work that paints as it goes: the input that came meanwhile is dropped, but for Escape, which is noted, so
/// that the work can be stopped without anything else being started. Messages that the work shows take their input
/// as always, since the input is held back only while it paints.
class EscapeWatch : public QObject {
public:
    /// Paints what waits to be painted.
    void paint()
    {
        qApp->installEventFilter(this);
        QApplication::processEvents();
        qApp->removeEventFilter(this);
    }
    /// The same; true when Escape was pressed since the last time that this was asked.
    bool pressed()
    {
        paint();
        return std::exchange(m_pressed, false);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_pressed = true;
        return isUserInput(event->type());
    }

private:
    bool m_pressed = false;
};

class PriceFileForm : public KivForm {
public:
    explicit PriceFileForm(Context& context) : KivForm(context, {.caption = "Inlezen Leveranciersbestanden"})
    {
        // Eleven characters of name, and room for the ".LEV" that leaving the box appends.
        TextBox& name = text(m_name).upper().maxLength(15).width(16).named("LvBestand");
        name.onLeave([this] { takeName(m_name); });
        Button& choose = button("...", [this] { chooseProfile(); }).named("cmdProfiel");
        m_frame = &pages(
            {readPage(), parametersPage(), fieldPage("A&rtikel", "Artikel", articleFields(), m_articleCode, false),
             fieldPage("&Leverancier", "Leverancier", supplierFields(), m_supplierCode, true), groupsPage()});
        setContent(Column{Fields{{"Leverancier", Row{name, choose, Stretch()}}}, *m_frame, okCancel([this] { ok(); })});
    }

private:
    bool initvar() override
    {
        m_profile = PriceFileProfile();
        m_copper = 1;
        m_keep = false;
        m_articleCode = articleFields().front().code;
        m_supplierCode = supplierFields().front().code;
        return true;
    }

    /// A control bound to one variable of the profile; `name` may change with the field chosen in a list.
    Binding variable(std::function<QString()> name)
    {
        // Texts are shown without the blanks that pad them to their width.
        return Binding(
            [this, name] {
                Value value = m_profile.value(name());
                return value.type() == ValueType::Text ? Value(db::withoutTrailingBlanks(value.text())) : value;
            },
            [this, name](const Value& value) { m_profile.set(name(), value); });
    }
    Binding variable(const QString& name)
    {
        return variable([name] { return name; });
    }

    bool separated() const { return m_profile.text("ML_Type").trimmed() == "C"; }

    Page& readPage()
    {
        Label& status = label("").captionFrom([this] { return m_status; }).bold().named("lblStatus");
        status.showOnlyIf([this] { return m_started; });
        Label& progress = label("").captionFrom([this] { return m_progress; }).named("lblVoortgang");
        progress.showOnlyIf([this] { return m_started; });
        return page("&Inlezen",
                    Column{check("Artikeltype niet op 'Uitlopend' zetten", m_keep).named("Sel_Type"),
                           Row{button("&Diskette Inlezen", [this] { readFile(); }).named("cmdInlezen"), Stretch()},
                           status, progress, Stretch()});
    }

    Page& parametersPage()
    {
        std::vector<Choice> kinds;
        for (const PriceFileKind& kind : priceFileKinds())
            kinds.push_back({kind.caption, QString(kind.letter)});
        ComboBox& kind = combo(variable("ML_Type"), Choices(kinds)).width(28).named("ML_Type");
        kind.onChange([this] { refreshform(); });
        ComboBox& supplier = combo(variable("ML_Lev"), Choices::of(lvpx::lv_nam, lvpx::lv_cod, [] {
                                       return db::Query(lvpx::table).orderBy(db::Order{lvpx::lv_nam});
                                   }));
        return page(
            "&Parameters",
            Column{Fields{
                       {"Omschrijving", text(variable("ML_Oms")).upper().maxLength(40).width(42)},
                       {"Volledig bestand", text(variable("ML_Bestand")).upper().maxLength(69).width(60)},
                       {"Type bestand", kind},
                       {"Artikelgroep",
                        combo(variable("ML_Groep"), groupChoices()).allowEmpty().width(30).named("ML_Groep")},
                       {"Leverancier", supplier.allowEmpty().width(30).named("ML_Lev")},
                       {"", check("Gemiddelde", variable("ML_Gem")).named("ML_Gem")},
                       {"Afkorting", text(variable("ML_Afk")).maxLength(20).width(12).named("ML_Afk")},
                       {"Prijs/Hoeveelheid",
                        text(variable("ML_Hoev").like(f_larpx::lar_hoev1)).width(10).named("ML_Hoev")},
                       {"", options(m_copper, {"Geen", "Koper (basis = 71)", "Preflex (basis = 79)"}).named("Optie")},
                   },
                   Stretch()});
    }

    /// The page of a list of fields, beside it the variables of the field chosen in it.
    Page& fieldPage(const QString& caption, const QString& name, const std::vector<PriceFileField>& fields,
                    QString& code, bool masked)
    {
        std::vector<Choice> rows;
        for (const PriceFileField& field : fields)
            rows.push_back({field.caption, QString(field.code)});
        KivList& list = make<KivList>(Binding(code), Choices(rows));
        list.size(28, int(fields.size())).onChange([this] { refreshform(); }).named("lst" + name);
        const auto named = [&code](const char* prefix) { return [&code, prefix] { return prefix + code; }; };
        TextBox& from =
            text(variable(named("ML_VN")).like(f_larpx::lar_fil)).digits().maxLength(3).width(5).named("van" + name);
        TextBox& to =
            text(variable(named("ML_TT")).like(f_larpx::lar_fil)).digits().maxLength(3).width(5).named("tot" + name);
        TextBox& column =
            text(variable(named("ML_VN")).like(f_larpx::lar_fil)).digits().maxLength(3).width(5).named("kolom" + name);
        from.showOnlyIf([this] { return !separated(); });
        to.showOnlyIf([this] { return !separated(); });
        column.showOnlyIf([this] { return separated(); });
        TextBox& fallback = text(variable(named("ML_DF"))).width(30);
        if (masked) {
            fallback.maskFrom([this, &code] {
                return m_profile.value("ML_DF" + code).type() == ValueType::Number ? QString("999999.99") : QString();
            });
        }
        CheckBox& overwrite = check("Wijzigen bij update", variable(named("ML_UD")));
        Item variables = Column{Fields{{"Van positie", from},
                                       {"Tot positie", to},
                                       {"Kolom nummer", column},
                                       {"Default waarde", fallback},
                                       {"", overwrite}},
                                Stretch()};
        return page(caption, Row{list, variables, Stretch()});
    }

    Page& groupsPage()
    {
        std::vector<std::vector<Item>> cells{{"", "is gelijk aan", "groepscode", "", "is gelijk aan", "groepscode"}};
        const int half = selectorRows / 2;
        for (int row = 1; row <= half; ++row) {
            std::vector<Item> line;
            for (int index : {row, row + half}) {
                const QString sel = QString("ML_Sel(%1)").arg(index);
                const QString grp = QString("ML_SelGroep(%1)").arg(index);
                line.push_back(QString::number(index));
                line.push_back(text(variable(sel)).upper().maxLength(20).width(20).named(QString("SEL%1").arg(index)));
                line.push_back(
                    combo(variable(grp), groupChoices()).allowEmpty().width(24).named(QString("GRP%1").arg(index)));
            }
            cells.push_back(std::move(line));
        }
        TextBox& from = text(variable("ML_Van").like(f_larpx::lar_fil)).digits().maxLength(4).width(6);
        TextBox& to = text(variable("ML_Tot").like(f_larpx::lar_fil)).digits().maxLength(4).width(6);
        return page("&Groepen", Column{Fields{{"Selectie", Row{label("van"), from.named("ML_Van"), label("tot"),
                                                               to.named("ML_Tot"), Stretch()}}},
                                       Cells(std::move(cells)), Stretch()});
    }

    QString profileFolder() const { return resolvePath("DATA", ctx.appl.progdir); }

    /// Loads the profile of that name when its file exists; else the values on the pages become that profile.
    void takeName(const QString& typed)
    {
        if (typed.trimmed().isEmpty())
            return;
        m_name = profileFileName(typed);
        const QString path = profilePath(ctx, m_name);
        if (QFileInfo(path).isFile()) {
            try {
                m_profile.load(path);
            } catch (const std::exception& failure) {
                Dsp_Message(ctx, failure.what(), MessageKind::Information);
            }
        }
        refreshform();
    }

    void chooseProfile()
    {
        const QString chosen =
            xGetFile(ctx, {.folder = profileFolder(), .filters = "Profielen;*.LEV|Alle bestanden;*"});
        if (chosen.isEmpty())
            return;
        takeName(QFileInfo(chosen).fileName());
    }

    void ok()
    {
        writebuffer();
        if (m_name.trimmed().isEmpty()) {
            Dsp_Message(ctx, "Bestand mag niet leeg gelaten worden !", MessageKind::Information);
            return;
        }
        m_name = profileFileName(m_name);
        try {
            m_profile.save(profilePath(ctx, m_name));
        } catch (const std::exception& failure) {
            Dsp_Message(ctx, failure.what(), MessageKind::Information);
            return;
        }
        release();
    }

    void readFile()
    {
        writebuffer();
        m_started = true;
        m_status = "Bezig met inlezen, even geduld ...";
        m_progress.clear();
        refreshform();
        EscapeWatch watch;
        watch.pressed();
        PriceFileHooks hooks;
        hooks.shown = [this, &watch](const PriceFileCounts& counts) {
            m_progress = counts.text();
            refreshform();
            watch.paint();
        };
        hooks.stopWanted = [this, &watch] {
            return watch.pressed() && Dsp_Message(ctx, "Wenst u zeker inlezen te beëindigen ?",
                                                  MessageKind::YesNoDefaultNo) == Answer::Yes;
        };
        const PriceFileResult result =
            readPriceFile(ctx, m_profile, {.copper = m_copper, .keepDiscontinued = m_keep}, hooks);
        if (result.started)
            m_status = "Inlezen is beëindigd !";
        refreshform();
    }

    PriceFileProfile m_profile;
    QString m_name;
    QString m_articleCode;
    QString m_supplierCode;
    int m_copper = 1;
    bool m_keep = false;
    bool m_started = false;
    QString m_status;
    QString m_progress;
    PageFrame* m_frame = nullptr;
};

} // namespace

void registerPriceFileForm(FormRegistry& forms)
{
    forms.add<PriceFileForm>(formNames::leesdisk2);
}

} // namespace orbelin
