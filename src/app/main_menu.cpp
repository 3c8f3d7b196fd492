#include "app/main_menu.h"

#include "core/form_names.h"
#include "docflow/form_names.h"
#include "documents/form_names.h"
#include "finance/form_names.h"
#include "messaging/form_names.h"
#include "parties/form_names.h"
#include "pricing/form_names.h"
#include "printing/form_names.h"
#include "projects/form_names.h"
#include "reference/form_names.h"
#include "schema/codes.h"
#include "statistics/form_names.h"

#include <QSet>

#include <algorithm>

namespace orbelin {

namespace {

MenuBar bar(const QString& caption, const QString& form, const QString& statusText = {})
{
    return {.caption = caption, .action = OpenForm{.form = form}, .statusText = statusText};
}

MenuBar withModule(MenuBar entry, const QString& module)
{
    entry.module = module;
    return entry;
}

MenuBar withKey(MenuBar entry, const QKeySequence& key)
{
    entry.shortcut = key;
    return entry;
}

MenuBar evenWhenOpen(MenuBar entry)
{
    std::get<OpenForm>(entry.action).evenWhenOpen = true;
    return entry;
}

MenuBar bringsForward(MenuBar entry)
{
    std::get<OpenForm>(entry.action).bringForward = true;
    return entry;
}

MenuBar separator()
{
    return {};
}

MenuBar invoices(const QString& caption, const QString& kind, const QString& statusText)
{
    return {.caption = caption,
            .action = OpenForm{.form = formNames::factuur, .arguments = {kind}, .alsoDimmedBy = formNames::factuur},
            .statusText = statusText};
}

MenuBar record(const QString& caption, RecordCommand command, const QString& statusText, const QKeySequence& key = {})
{
    return {.caption = caption, .action = OnRecord{.command = command}, .statusText = statusText, .shortcut = key};
}

MenuBar line(const QString& caption, LineCommand command, const QKeySequence& key, const QString& statusText = {})
{
    return {.caption = caption, .action = OnLine{command}, .statusText = statusText, .shortcut = key};
}

const Submenu returnedReels{"retourbobi",
                            {bar("van &klanten", "rtbobklt", "Beheer van de bobijnen"),
                             bar("naar &leveranciers", "rtboblev", "Beheer van de bobijnen")}};

QChar accessLetterOf(const QString& caption)
{
    const qsizetype marker = caption.indexOf('&');
    return marker >= 0 && marker + 1 < caption.size() ? caption.at(marker + 1).toUpper() : QChar();
}

} // namespace

QStringList withAccessLetters(const Submenu& popup)
{
    QSet<QChar> taken;
    for (const MenuBar& bar : popup.bars) {
        if (const QChar letter = accessLetterOf(bar.caption); !letter.isNull())
            taken.insert(letter);
    }
    QStringList captions;
    for (const MenuBar& bar : popup.bars) {
        QString caption = bar.caption;
        if (!caption.isEmpty() && accessLetterOf(caption).isNull()) {
            // The initials of the words first, then any letter of the caption.
            std::vector<qsizetype> candidates;
            for (qsizetype at = 0; at < caption.size(); ++at) {
                if (caption.at(at).isLetterOrNumber() && (at == 0 || caption.at(at - 1).isSpace()))
                    candidates.push_back(at);
            }
            for (qsizetype at = 0; at < caption.size(); ++at) {
                if (caption.at(at).isLetterOrNumber())
                    candidates.push_back(at);
            }
            const auto free = std::ranges::find_if(
                candidates, [&](qsizetype at) { return !taken.contains(caption.at(at).toUpper()); });
            if (free != candidates.end()) {
                taken.insert(caption.at(*free).toUpper());
                caption.insert(*free, '&');
            }
        }
        captions << caption;
    }
    return captions;
}

namespace {

std::vector<MenuPad> makeMenu()
{
    return {
        {"&Systeem",
         {"systeem",
          {
              evenWhenOpen(withModule(bar("Instellingen", formNames::systeem), "INSTEL")),
              bar("Email instellingen", formNames::instemail),
              evenWhenOpen(withModule(bar("Documenten", formNames::instdoc2), "DOC")),
              bringsForward(bar("Inlezen diskettes", "leesdisk2")),
              bar("Klant diskettes", "kltdisk"),
              bar("Aanmaak infodebbestand", "infodeb"),
              separator(),
              bar("Groepcodes koper", formNames::koper),
              bar("Groepcodes preflex", formNames::preflex),
              bar("Aanpassen koperprijzen", formNames::updkoppr),
              separator(),
              bar("Herberekenen vaste klantprijzen", formNames::updspec),
              separator(),
              bar("Aanmaak agentdossier", "expagt"),
              bar("Export orders", "expord"),
              bar("Import orders", "impord"),
              separator(),
              bar("Vertalingen", "vertaaldb", "Beheer van de vertalingen"),
              evenWhenOpen(withModule(bar("Commando", "command"), "COMMAND")),
              {.caption = "Exit", .action = EndProgram{}, .shortcut = QKeySequence(Qt::ALT | Qt::Key_F4)},
          }}},
        {"&Beheer",
         {"beheer",
          {
              withKey(bar("Basisparameters", formNames::paramet), QKeySequence(Qt::CTRL | Qt::Key_F5)),
              bar("Gebruikersgroepen", formNames::usrgrp),
              bar("Gebruikers", formNames::users, "Beheer van de gebruikers"),
              bar("Rekeningplan", formNames::impu, "Beheer imputatienummers"),
              bar("Personeel", formNames::personeel, "Beheer van het personeelsbestand"),
              bar("Transporteurs", formNames::transp, "Beheer van transporteurbestand"),
              bar("Intrastat", formNames::intgoed, "Beheer intrastatcodes"),
              bar("Routings", formNames::routing),
              bar("Sectoren", formNames::sectors),
              bar("Oorsprong", formNames::oorsprong),
              bar("Bijdragen", formNames::recupel),
              separator(),
              bar("Programmatie eenheden", formNames::prog_eenheden),
              bar("Programmatie tarieven", formNames::prog_tarieven),
              separator(),
              bar("Klanten promoties", "tijdkort"),
              bar("Leveranciers promoties", "promlev"),
              separator(),
              withKey(bar("Klanten", formNames::klanten), QKeySequence(Qt::CTRL | Qt::Key_F6)),
              withKey(bar("Leveranciers", formNames::leveran), QKeySequence(Qt::CTRL | Qt::Key_F7)),
              bar("Artikel Groepen", formNames::groepen, "Beheer van de groepscodes"),
              withKey(bar("Artikels", formNames::artikels), QKeySequence(Qt::CTRL | Qt::Key_F8)),
              bar("Nieuwe prijzen", formNames::updnwpr, "Beheer van de nieuwe prijzen"),
          }}},
        {"&KlantenAdmin",
         {"klantenadm",
          {
              withKey(bringsForward(evenWhenOpen(withModule(
                          bar("&Consultatie prijzen", formNames::conprz, "Consultatie van klantenprijzen"), "CONS"))),
                      QKeySequence(Qt::Key_F12)),
              bar("O&fferte", formNames::offerte, "Beheer van de offertes"),
              bar("&Consultatie offertes", formNames::offerte_consultatie),
              withKey(bar("&Orderbeheer", formNames::order, "Beheer klantenorders"),
                      QKeySequence(Qt::CTRL | Qt::Key_F9)),
              bar("&Opvolging orders", formNames::order_opvolging),
              bar("&Saldolijst", formNames::conorders),
              bar("Saldolijst per klant", formNames::conordklt, "Beheer van de consultaties"),
              bar("&Leverbare backorders", formNames::prtback),
              bar("&Magazijnbon", formNames::magbon, "Beheer van magazijnbons"),
              separator(),
              bar("&Leveringsbon", formNames::levbon, "Beheer van leveringsbonnen"),
              invoices("&Factuur", codes::invoiceLetter, "Beheer fakturen"),
              bar("&Retourbon", formNames::retour),
              invoices("Creditnotas", codes::creditNoteLetter, "Beheer kredietnota's"),
              separator(),
              bar("&Factureren leveringsbons", formNames::levfact, "Beheer van de leveringsbons"),
              bar("&Factureren retourbons", formNames::retfact, "Beheer van de retourbons"),
              separator(),
              bar("&Overboeken facturen", formNames::updboek, "Overboeken facturen naar de boekhouding"),
              {.caption = "&Historiek facturen",
               .action = OpenForm{.form = "prthist", .arguments = {QString()}},
               .statusText = "Afdrukken historiek van de facturen"},
              bar("Her&afdruk facturen", formNames::prtherfk, "Beheer van de facturen"),
          }}},
        {"&LeveranciersAdmin",
         {"leverancie",
          {
              bar("&Bestelbons", "bestel", "Beheer bestelbons"),
              bar("&Consultatie bestelbons", "bestel_consultatie", "Consultatie van openstaande bestelbons"),
              bar("A&fboeken bestelbons", "bestel_afboeken", "Afboeken van bestelbons"),
              bar("&Lijst binnengekomen goederen", "prtbing", "Beheer van de binnengekomen goederen"),
              separator(),
              bar("&Maak bestelvoorstel", "bstvst", "Aanmaken van een bestelvoorstel"),
              bar("&Aanpassen bestelvoorstel", "bstvsupd", "Aanpassen van een bestelvoorstel"),
              separator(),
              bar("Voorbereiden &prijsaanvraag", "prijsav", "Beheer van de prijzen"),
              bar("&Opmaak prijsaanvraag", "prijsopm", "Beheer van de prijzen"),
              bar("&Updaten prijsaanvraag", "prijsupd", "Beheer van de prijzen"),
              separator(),
              bar("&Controlelijst aankoopfacturen", "prtlevfak"),
          }}},
        {"&Bobijn",
         {"bobijn",
          {
              {.caption = "&Retour bobijnen", .action = &returnedReels},
              bar("Lijst bobijnen in &stock", "prtstbob", "Beheer van de bobijnen"),
              bar("Lijst ver&huurde bobijnen", "prthrbob", "Beheer van de verhuurde bobijnen"),
          }}},
        {"&Voorraad",
         {"voorraad",
          {
              bar("&Kontrolelijst voorraadbewegingen", "voorraad_bew_print"),
              bar("Ingave &voorraad", "voorraad_aanpassen", "Beheer van de voorraad"),
              bar("&Bepalen min stock", "prtminst"),
              separator(),
              bar("&Inventarisatie", "inventaris", "Aanmaak en wijzigen inventarisatie"),
              bar("&Vergelijkende inventaris", "inventaris_vgl_print"),
          }}},
        {"B&estand",
         {"bestand",
          {
              {.caption = "&Zoek Record",
               .action = OnRecord{.command = RecordCommand::Find, .needsLookup = true},
               .statusText = "Opzoeken van een record"},
              {.caption = "&Filter + Zoek",
               .action = OnRecord{.command = RecordCommand::Find, .needsLookup = true, .filtered = true},
               .statusText = "zoeken via opgeven van filtercriteria"},
              separator(),
              record("&Eerste Record", RecordCommand::First, "Ga naar eerste record",
                     QKeySequence(Qt::CTRL | Qt::Key_Home)),
              record("&Laatste Record", RecordCommand::Last, "Ga naar laatste record",
                     QKeySequence(Qt::CTRL | Qt::Key_End)),
              record("&Vorige Record", RecordCommand::Previous, "Ga naar vorige record",
                     QKeySequence(Qt::CTRL | Qt::Key_Left)),
              record("V&olgende Record", RecordCommand::Next, "Ga naar volgende record",
                     QKeySequence(Qt::CTRL | Qt::Key_Right)),
              separator(),
              record("&Nieuw Record", RecordCommand::New, "Nieuw record invoegen"),
              record("&Wijzig Record", RecordCommand::Edit, "Editeer het record"),
              record("&Schrap Record", RecordCommand::Delete, "Schrap huidig record", QKeySequence(Qt::Key_F7)),
              record("&Bewaar Record", RecordCommand::Save, "Bewaar huidig record"),
              record("&Ongedaan maken", RecordCommand::Undo, "Wijzigingen ongedaan maken", QKeySequence(Qt::Key_F8)),
              separator(),
              record("E&xit", RecordCommand::Exit, "Verlaat dit scherm", QKeySequence(Qt::CTRL | Qt::Key_Backspace)),
          }}},
        {"De&tail",
         {"detail",
          {
              line("&Nieuwe detaillijn", LineCommand::New, QKeySequence(Qt::CTRL | Qt::Key_PageUp)),
              line("&Schrap detaillijn", LineCommand::Delete, QKeySequence(Qt::CTRL | Qt::Key_Delete)),
              line("&Bewaar detaillijn", LineCommand::Save, QKeySequence(Qt::CTRL | Qt::Key_End)),
              line("&Vorige detaillijn", LineCommand::Up, QKeySequence(Qt::CTRL | Qt::Key_Up)),
              line("V&olgende detaillijn", LineCommand::Down, QKeySequence(Qt::CTRL | Qt::Key_Down)),
              line("&Opnieuw ingeven", LineCommand::ReEnter, QKeySequence(Qt::CTRL | Qt::Key_Home),
                   "Lijn opnieuw ingeven"),
          }}},
        {"&Statistiek",
         {"newitem",
          {
              withModule(bar("&Artikel statistiek", formNames::prtstat2, "Beheer van de artikelstatistieken"), "STAT"),
              bar("&Marge berekening artikels", "prtarmar"),
              bar("&Cumulstatistiek per artikelgroep", formNames::prtgromz),
              separator(),
              bar("&Omzet agenten", formNames::prtagomz, "Afdruk omzet per agent"),
              bar("&Marge berekening agenten", "prtagmar"),
              bar("&Promotie artikels per agent", "prtprom"),
              bar("&Epo per agent", formNames::prtepo),
              separator(),
              bar("&Vergelijkende omzet klanten", formNames::prtklomz),
              bar("&Margeberekening klanten per factuur", "prtmrfak"),
              bar("&Vervaldagbalans klanten per bvw", "prtvervbvw"),
          }}},
        {"&Projecten",
         {"projecten",
          {
              bringsForward(bar("Vaste diensten", formNames::rubrieken)),
              bar("Project", formNames::projecten),
              bar("Opvolging", "project_opvolging"),
              bringsForward(bar("Ingave uren", "uurreg")),
          }}},
    };
}

} // namespace

const std::vector<MenuPad>& mainMenu()
{
    static const std::vector<MenuPad> pads = makeMenu();
    return pads;
}

} // namespace orbelin
