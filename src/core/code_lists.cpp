/*
 * Builds the choices of drop-down lists as pairs of a caption to show and a code to store. Each
 * function returns a new list by value, so a pointer that find() gives is valid only while the
 * caller keeps that list. Two functions depend on the context: talen() reads the language table
 * and tklstatus() one global setting; the others return fixed entries. Where numbered() assigns
 * the codes, the place of a caption is its code, so inserting or moving a caption changes the
 * meaning of values already stored.
 */
#include "core/code_lists.h"

#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/taal.h"

namespace orbelin::lists {

CodeList talen(Context& ctx)
{
    CodeList languages;
    for (const db::Row& language : ctx.db.rows(db::Query(taal::table)))
        languages.push_back({capitals(language[taal::tl_oms]), capitals(language[taal::tl_taal])});
    // One row in the table is enough to drop this fallback: with only French there, only French is
    // offered.
    if (languages.empty())
        return {{"Nederlands", "N"}, {"Frans", "F"}, {"Engels", "E"}, {"Duits", "D"}};
    return languages;
}

CodeList tklstatus(const Context& ctx)
{
    // Trimmed, so that a setting of blanks alone counts as not filled in and R keeps its standard
    // caption. It is read at each call, so a changed setting shows in the next list.
    const QString periodic = ctx.sysvar.klantstatus_periodiek_omschrijving.trimmed();
    return {
        {"Gewone klant", "G"},          {"Prospect klant", "P"},
        {"Klant buiten gebruik", "B"},  {periodic.isEmpty() ? "Periodieke klant" : periodic, "R"},
        {"Niet verzekerde klant", "N"}, {"Toonbank klant", "T"},
    };
}

CodeList soort()
{
    return {{"Belastingsplichtige", "B"},
            {"Partikulier", "P"},
            {"Vrijgestelde", "V"},
            {"Uitvoer EEG", "U"},
            {"Niet EEG Uitvoer", "N"}};
}

// Has the codes of soort() in the same order; only the caption of V differs, so a code chosen from
// one list decodes in the other.
CodeList tKlantSoort()
{
    return {{"Belastingsplichtige", "B"},
            {"Partikulier", "P"},
            {"Vrijgestelde (enkel O-nr)", "V"},
            {"Uitvoer EEG", "U"},
            {"Niet EEG Uitvoer", "N"}};
}

// The letters do not follow the captions: W is daily and H weekly, so a W must not be read as a
// week.
CodeList fak()
{
    return {{"Dagelijks", "W"}, {"Maandelijks", "M"}, {"Weekelijks", "H"}};
}

CodeList vznfak()
{
    return {{"Alle vzn op één faktuur", "A"}, {"Eén vzn per faktuur", "E"}};
}

CodeList vznpr()
{
    return {{"Netto prijzen", "B"}, {"Netto prijzen, zonder totaal", "N"}, {"Geen prijzen", "G"}};
}

CodeList betaling()
{
    return {{"Netto", "N"}, {"Einde maand", "E"}};
}

CodeList tlvstatus()
{
    return {{"Gewone leverancier", "G"}, {"Leverancier buiten gebruik", "B"}};
}

// The codes are written out because they do not run on: the first is 0, which numbered() cannot
// give, and after 5 comes 9.
CodeList tsrtkredlim()
{
    return {
        {"Geen limiet", "0"},
        {"Goedkeuring", "1"},
        {"Tijdelijke goedkeuring", "2"},
        {"Weigering", "3"},
        {"Aanvraag goedkeuring", "4"},
        {"Aanvraag tijdelijke goedkeuring", "5"},
        {"Niet werken met factoring", "9"},
    };
}

CodeList tStatusOndernemingsnummer()
{
    return CodeList::numbered({"Niet gecontroleerd", "Geldig", "Niet Geldig"});
}

// Letters must be unique within the list, as find() stops at the first match; V is Bezoek, so
// Verslag has S.
CodeList tLogTypes()
{
    return {
        {"Brief", "B"},  {"Telefoon", "F"},        {"Telefax", "X"},   {"Document", "D"},
        {"Bezoek", "V"}, {"Vergadering", "M"},     {"Int. nota", "I"}, {"Verslag", "S"},
        {"Email", "E"},  {"Statuswijziging", "W"}, {"Btwnr", "T"},
    };
}

CodeList bezoeksoort()
{
    return {{"Beginregistratie", "BD"}, {"Bezoek", "BZ"}, {"Eindregistratie", "ED"}};
}

CodeList burg()
{
    return {{"Gehuwd", "G"}, {"Ongehuwd", "O"}};
}

CodeList geslacht()
{
    return {{"Man", "M"}, {"Vrouw", "V"}};
}

CodeList tArtType()
{
    return {{"Courant", "C"}, {"Uitlopend", "U"}, {"Geannuleerd", "G"}, {"Promo", "P"}};
}

// Differs in name from tArtType() only by letter case, and lacks its Promo entry, so code P has no
// caption here.
CodeList tarttype()
{
    return {{"Courant", "C"}, {"Uitlopend", "U"}, {"Geannuleerd", "G"}};
}

CodeList ttoeslag()
{
    return {
        {"% toeslag", "P"}, {"m² toeslag", "M"}, {"LM toeslag", "L"}, {"Vast bedrag", "V"}, {"Energie toeslag", "E"}};
}

CodeList tformule()
{
    return {{"Akp", "A"}, {"Gem Akp", "G"}};
}

CodeList toffstatus()
{
    return {{"Lopend", "L"}, {"In order", "O"}, {"Vervallen", "V"}, {"Prijs", "P"}, {"Obsoleet", "B"}, {"Andere", "A"}};
}

CodeList tDocumentOpmaak()
{
    return CodeList::numbered({"Vet", "Onderlijnd", "Vet, onderlijnd & cursief", "Groot", "Groot & vet",
                               "Groot, Vet & onderlijnd", "Groot, Vet, onderlijnd & cursief"});
}

CodeList tIncoterms()
{
    return {
        {"Af fabiek", "EXW"},
        {"Vrachtvrij vervoerder", "FCA"},
        {"Franco langszij schip", "FAS"},
        {"Vrij aan boord", "FOB"},
        {"Kostprijs en vracht", "CFR"},
        {"Kostprijs, verzekering en vracht", "CIF"},
        {"Vrachtvrij tot een genoemde aankomstplaats", "CPT"},
        {"Vrachtvrij incl verzekering tot een genoemende aankomstplaats", "CIP"},
        {"Franco af terminal", "DAT"},
        {"Franco af plaats", "DAP"},
        {"Franco incl rechten", "DDP"},
    };
}

CodeList Lades()
{
    // The captions "12" and "13" stand in the twelfth and thirteenth place, so that their codes
    // are the same numbers; Cassette becomes 14.
    return CodeList::numbered({"Bovenste", "Onderste", "Middelste", "Manuele", "Enveloppes", "Manuele Enveloppes",
                               "Auto Select", "Kettingpapier", "Klein formaat", "Groot formaat", "Grote hoeveelheid",
                               "12", "13", "Cassette"});
}

CodeList tBtwInf()
{
    return {{"Handelsgoederen", "H"}, {"Diensten", "D"}, {"Investeringen", "I"}, {"Buiten aangifte", "B"}};
}

CodeList aard()
{
    return {{"Commissies", "C"},
            {"Erelonen", "E"},
            {"Voordelen in natura", "V"},
            {"Kosten", "K"},
            {"Sportbeoefenaars", "S"}};
}

CodeList tbetwijze()
{
    return {
        {"Bankcheque aan begunstigde", "CHC"},
        {"Gekruiste cheque aan begunstigde", "CDC"},
        {"Bankcheque aan opdrachtgever", "CHD"},
        {"Gekruiste cheque aan opdrachtgever", "CDD"},
        {"Niet gekruiste bankcheque aan bank opdrachtgever", "CHA"},
        {"Gekruiste bankcheque aan bank opdrachtgever", "CDA"},
        {"Betaling per telex", "TLX"},
        {"Dringende betaling", "URG"},
        {"Normale verwerking", "NOR"},
        {"Europese betaling", "EUR"},
    };
}

CodeList tbetkost()
{
    return {
        {"Gedeelde kosten", "SHA"}, {"Alle kosten voor begunstigde", "BEN"}, {"Alle kosten voor opdrachtgever", "OUR"}};
}

// Same order as tbetkost() but with four-letter codes, so a code of one list is not found in the
// other: OUR there is DEBT here.
CodeList tBetaling_kosten()
{
    return {{"Gedeelde kosten", "SHAR"},
            {"Alle kosten voor begunstigde", "CRED"},
            {"Alle kosten voor opdrachtgever", "DEBT"}};
}

// Codes are text and keep their leading zero: find() knows "090" but not "90".
CodeList tbetrubriek()
{
    return {
        {"Goederen: invoer/uitvoer", "090"},
        {"Goederen: terugbetaling invoer/uitvoer", "091"},
        {"Vervoer van goederen", "121"},
        {"Commissies", "170"},
        {"Testen", "190"},
        {"Juridische diensten", "191"},
        {"Reclame,marktonderzoek", "194"},
    };
}

CodeList tDomSoort()
{
    return CodeList::numbered({"CORE", "B2B"});
}

CodeList tMaanden()
{
    return CodeList::numbered({"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus", "September",
                               "Oktober", "November", "December"});
}

CodeList tKwartaal()
{
    return CodeList::numbered({"1° kwartaal", "2° kwartaal", "3° kwartaal", "4° kwartaal"});
}

// Monday is 1 and Sunday 7, the same numbering as QDate::dayOfWeek().
CodeList tdagen()
{
    return CodeList::numbered({"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"});
}

// The order must stay that of tdagen(), so that a code means the same day in both: 3 is Woensdag
// and Mercredi.
CodeList tdagenFrench()
{
    return CodeList::numbered({"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"});
}

CodeList tfrequentie()
{
    return CodeList::numbered({"Geen", "Dagelijks", "Wekelijks", "14 dagelijks", "Maandelijks", "Eindeloos"});
}

CodeList tcalender()
{
    return {{"Werkdag", "W"}, {"Weekend", "E"}, {"Feestdag", "F"}, {"Verlof", "V"}};
}

CodeList tTermijn_Diensten()
{
    return {{"1 jaar", "1"}, {"2 jaar", "2"}, {"3 jaar", "3"}, {"Week", "W"}, {"Maand", "M"}};
}

CodeList fakprj()
{
    return {{"Direct", "D"}, {"Vordering", "V"}};
}

CodeList tProject_Status()
{
    return {{"Studie", "S"},      {"Voorbereiding", "V"}, {"Uitvoering", "U"},
            {"Fine Tuning", "F"}, {"Opgeleverd", "O"},    {"Niet besteld", "N"}};
}

CodeList tProject_SlaagKans()
{
    return {{"Forecast", "F"}, {"Potentieel", "P"}, {"Niets", "N"}};
}

CodeList tProject_Type()
{
    return {{"Residentieel", "R"}, {"Tertiar", "T"}, {"Niche", "N"}};
}

// F is a file here, whereas F in tLogTypes() is a telephone call, so each log has to be decoded
// with its own list.
CodeList tProjectLog_Type()
{
    return {{"Mail", "E"}, {"Bestand", "F"}};
}

} // namespace orbelin::lists
