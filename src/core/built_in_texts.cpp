/*
 * Answers a key such as "FAK" with one of four built-in wordings, chosen by language. Two public
 * functions each own a separate hash table, filled at the first call and only read afterwards, and
 * both hand it to textIn() for the lookup. Neither falls back on the other's table, so the caller
 * must know which set a key belongs to; the prefix does not tell, as _SYSTEEM. and ACTIES. occur
 * in both. Wordings stay plain character pointers until a key is found, and Kt() then gets all
 * four together with the language.
 */
#include "core/built_in_texts.h"

#include "core/translation.h"

namespace orbelin {

namespace {

// One entry's wordings, filled by position from the inner braces of the tables below. All four
// members have the same type, so a swapped pair or a changed member order still compiles and would
// show, for instance, French words to a Dutch user. The pointers refer to string literals, which
// live as long as the program, so an entry owns nothing and copying it copies only pointers.
struct Texts {
    // Several dotted keys repeat this wording in capitals, as OFFICE.KIES EERST EEN BESTANDSNAAM
    // does, but nothing derives one from the other: rewording the text leaves the key, and the
    // calls that use it, as they were.
    const char* dutch;
    // Has letters outside ASCII, as the German wordings do, so the encoding in which the source is
    // saved decides the bytes that Kt() receives.
    const char* french;
    const char* english;
    // Equal to the English wording in each entry of systemText(), which thus has no German of its
    // own; many entries of defaultText() do have one.
    const char* german;
};
using TextTable = QHash<QString, Texts>;

// Searches by key alone; the language matters only once an entry is found. The match is exact in
// case, spaces and punctuation: "FAK" finds the word for an invoice, while "fak" or "FAK" with a
// blank behind it gives an empty text. An unknown key is neither logged nor thrown, so a mistyped
// one shows up only as a blank where the word should be.
QString textIn(const TextTable& table, const QString& language, const QString& key)
{
    // constFind() tells a missing key from a found one without adding anything to the table, and
    // one search gives access to all four wordings. A lookup with value() would return a Texts of
    // null pointers for a missing key, and these would go on to Kt().
    const auto found = table.constFind(key);
    // The end test has to come before found is dereferenced, since the end iterator refers to no
    // entry. The arguments go in the order Dutch, French, English, German: for "FAK" they are
    // "Factuur", "Facture", "Invoice" and "Rechnung", from which a French user gets "Facture".
    return found == table.constEnd() ? QString() : Kt(language, found->dutch, found->french, found->english, found->german);
}

} // namespace

// Takes no database or context, so it can answer while no database is open yet. Messages such as
// _SYSTEEM.UPDATE3, which reports that the meta data could not be opened, depend on that: a text
// looked up in a table could not be fetched at that moment.
QString systemText(const QString& language, const QString& key)
{
    // Static, so the hash is built once, at the first call, and not again for each label; C++ lets
    // one thread build it while others wait. The order of the lines has no effect on the lookup,
    // but the keys must be unique: QHash inserts them in turn, and a later duplicate silently
    // replaces the earlier one. The slash in ACTIES.IMPORT/EXPORT is an ordinary character of the
    // key.
    static const TextTable texts = {
        {"_SYSTEEM.NODATA", {"Niets af te drukken", "Rien à imprimer", "Nothing to be printed", "Nothing to be printed"}},
        {"_SYSTEEM.LOGIN1", {"Paswoord verkeerd ! Probeer opnieuw.", "Mot de passe faux, essayez de nouveau.", "Wrong password! Try again.", "Wrong password! Try again."}},
        {"_SYSTEEM.UPDATE1", {"Database dient te worden aangepast ! Iedereen dient het pakket te verlaten", "Base de données est à adapter. Tout le monde doit quitter le paquet", "Database needs to be updated ! Everybody must leave the program", "Database needs to be updated ! Everybody must leave the program"}},
        {"_SYSTEEM.UPDATE2", {"Database zal nu worden aangepast. Dit kan even duren", "Base de données sera adaptée. Ceci peut prendre quelque temps", "Database will be updated right now. This might take a while", "Database will be updated right now. This might take a while"}},
        {"_SYSTEEM.UPDATE3", {"Error bij openen van Meta Data", "Une erreur s'est présentée en ouvrant Meta Data", "Error opening meta data", "Error opening meta data"}},
        {"_SYSTEEM.UPDATE4", {"Programma werd niet correct afgesloten, wenst u reparatie uit te voeren ?", "Programme n'a pas été correctement fermé,voulez-vous faire une réparation ?", "Program was not shut down correctly, do you want to check the database for errors ?", "Program was not shut down correctly, do you want to check the database for errors ?"}},
        {"_SYSTEEM.UPDATE5", {"Database dient te worden gecontroleerd ! Iedereen dient het pakket te verlaten", "Base de données est à contrôler ! Tout le monde doit quitter le paquet", "Database needs to be checked ! All users must close the program", "Database needs to be checked ! All users must close the program"}},
        {"_SYSTEEM.UPDATE6", {"Database wordt nu hersteld", "Base de données est maintenant réparée", "Database is being repared", "Database is being repared"}},
        {"_SYSTEEM.UPDATE7", {"Het programma werd niet correct afgesloten. De database zal nu worden gecontroleerd. Dit kan even duren", "Le programme n'a pas été correctement fermé. La base de données sera contrôlée. Ceci peut prendre quelque temps.", "The database will be checked for errors, this might take a while", "The database will be checked for errors, this might take a while"}},
        {"_SYSTEEM.UPDATE8", {"Metagegevens zijn niet gesyncroniseerd !", "Meta données ne sont pas syncronisées !", "Metadata is not syncronised !", "Metadata is not syncronised !"}},
        {"_SYSTEEM.UPDATE9", {"Programma wordt momenteel aangepast. Inloggen onmogelijk", "Le programme est adapté pour l'instant. Log in impossible", "Software is being modified. Can't logon right now", "Software is being modified. Can't logon right now"}},
        {"_SYSTEEM.UPDATE10", {"Inlezen nieuwe versie, vraag iedereen het programma te verlaten !", "Lecture de la nouvelle version, tout le monde doit quitter le programme !", "A new version of the software will be installed, ask everybody to close the program !", "A new version of the software will be installed, ask everybody to close the program !"}},
        {"_SYSTEEM.UPDATE11", {"Programma is in gebruik, opnieuw proberen ?", "Programme est en usage, essayer encore une fois ?", "Program is in use by another user, try again ? ", "Program is in use by another user, try again ? "}},
        {"_SYSTEEM.UPDATE12", {"wenst u zeker wijzigingen ongedaan te maken ?", "Etes-vous sûr de réparer les modifications ?", "Are you sure you want to cancel the changes ?", "Are you sure you want to cancel the changes ?"}},
        {"ACTIES.ACTIES", {"Acties", "Actions", "Actions", "Actions"}},
        {"ACTIES.WORDAUTO", {"Word Automatisatie", "Word Automatisatie", "Word Automatisation", "Word Automatisation"}},
        {"ACTIES.EDITEREN", {"Wijzigen", "Editer", "Edit", "Edit"}},
        {"ACTIES.BEWAREN", {"Bewaren", "Mémoriser", "Save", "Save"}},
        {"ACTIES.TOEVOEGEN", {"Toevoegen", "Ajouter", "Add", "Add"}},
        {"ACTIES.COPIEREN", {"Copieren", "Copier", "Copy", "Copy"}},
        {"ACTIES.SCHRAPPEN", {"Schrappen", "Effacer", "Delete", "Delete"}},
        {"ACTIES.OPZOEKEN", {"Opzoeken", "Rechercher", "Search", "Search"}},
        {"ACTIES.AFDRUKKEN", {"Afdrukken", "Imprimer", "Print", "Print"}},
        {"ACTIES.IMPORT/EXPORT", {"Import/Export", "Importation/Exportation", "Import/Export", "Import/Export"}},
        {"ACTIES.AFSLUITEN", {"Afsluiten", "Fermer", "Close", "Close"}},
        {"DETAIL.TOEVOEGEN", {"Toevoegen", "Additioner", "Add", "Add"}},
        {"DETAIL.VERWIJDEREN", {"Verwijderen", "Effacer", "Delete", "Delete"}},
        {"DETAIL.INVOEGEN", {"Invoegen", "Insérer", "Insert", "Insert"}},
        {"DETAIL.OMHOOG", {"Omhoog", "En haut", "Up", "Up"}},
        {"DETAIL.OMLAAG", {"Omlaag", "En bas", "Down", "Down"}},
        {"OKCANCEL.CANCEL", {"Annuleren", "Annuler", "Cancel", "Cancel"}},
        {"ACTIES.FOSTPLUS", {"FostPlus", "FostPlus", "FostPlus", "FostPlus"}},
        {"ACTIES.REGISTER", {"Register", "Registre", "Register", "Register"}},
    };
    // The key goes in whole, with its prefix, because the same word can stand under two prefixes
    // with different wordings: TOEVOEGEN is "Ajouter" in French under ACTIES and "Additioner"
    // under DETAIL. Without a prefix it is not found at all.
    return textIn(texts, language, key);
}

// Does not look in the program's text tables itself: a caller that wants their wording must try
// them first and come here when they give nothing. Dotted keys for messages and short codes for
// printed words share one hash and are searched alike. A key of systemText(), such as
// ACTIES.BEWAREN, is unknown here and gives an empty text.
QString defaultText(const QString& language, const QString& key)
{
    // Singular and plural are separate keys, as nothing here forms one from the other: DOOS gives
    // "Box" and DOZEN "Boxes". Some keys share all their wordings, such as KLTREF and UREF or MER
    // and MRK, and changing one leaves its twin as it was. Others are near twins: VZN and VZN2
    // differ in French only, "Note d'envoi" against "Bon de livraison". As in the table above, a
    // duplicate key would replace the earlier entry.
    static const TextTable texts = {
        {"_SYSTEEM.GEEN RECHTEN", {"U heeft hiervoor geen rechten", "Vous n'avez pas les droits nécessaires", "You do not have the rights to do this", "Sie haben dafür keine Berechtigung"}},
        {"_SYSTEEM.WILT U ZEKER DIT RECORD SCHRAPPEN", {"Wilt u zeker dit record schrappen", "Voulez-vous vraiment effacer cet enregistrement", "Are you sure you want to delete this record", "Möchten Sie diesen Datensatz wirklich löschen"}},
        {"_SYSTEEM.VERPLICHT VELD NIET INGEVOERD", {"Verplicht veld niet ingevoerd", "Champ obligatoire non rempli", "Mandatory field not filled in", "Pflichtfeld nicht ausgefüllt"}},
        {"OFFICE.KIES EERST EEN BESTANDSNAAM", {"Kies eerst een bestandsnaam", "Choisissez d'abord un nom de fichier", "Choose a file name first", "Wählen Sie zuerst einen Dateinamen"}},
        {"ERROR.BADGE NIET ACTIEF", {"Badge niet actief", "Badge non actif", "Badge not active", "Ausweis nicht aktiv"}},
        {"ERROR.BADGE INTERVAL", {"Badge te snel opnieuw gebruikt", "Badge réutilisé trop tôt", "Badge used again too soon", "Ausweis zu früh erneut benutzt"}},
        {"ACTIES.EXPORT", {"Export", "Exportation", "Export", "Export"}},

        {"AANT", {"Aantal", "Quantité", "Qty", "Menge"}},
        {"AKK", {"Voor akkoord", "Pour accord", "For approval", "Einverstanden"}},
        {"AKP", {"Aankoopprijs", "Prix d'achat", "Purchase price", "Einkaufspreis"}},
        {"ALG", {"Algemene voorwaarden", "Conditions générales", "General terms", "Allgemeine Geschäftsbedingungen"}},
        {"ARL", {"Artikellijst", "Liste des articles", "Article list", "Artikelliste"}},
        {"ART", {"Artikel", "Article", "Article", "Artikelbezeichnung"}},
        {"BAAL", {"Baal", "Balle", "Bale", "Ballen"}},
        {"BAK", {"Bak", "Bac", "Crate", "Kiste"}},
        {"BALEN", {"Balen", "Balles", "Bales", "Ballen"}},
        {"BEL", {"Belastbaar", "Base imposable", "Taxable", "Steuerpflichtig"}},
        {"BET", {"Betaling", "Paiement", "Payment", "Zahlung"}},
        {"BEVST", {"Bevestiging", "Confirmation", "Confirmation", "Bestätigung"}},
        {"BLIJFT", {"Blijft", "Reste", "Remaining", "Verbleibend"}},
        {"BONNR", {"Bon Nr", "Bon N°", "Note Nr", "Beleg Nr"}},
        {"BORD", {"Borderel", "Bordereau", "List", "Verzeichnis"}},
        {"BRUT", {"Bruto", "Brut", "Gross", "Brutto"}},
        {"BST", {"BESTELBON", "CONFIRMATION D'ACHAT", "ORDER", "AUFTRAG"}},
        {"BTW", {"BTW", "TVA", "VAT", "MwSt %"}},
        {"BTWK", {"BTW terug te storten aan de staat waarin ze oorspronkelijk in aftrek werd gebracht.", "TVA à renverser à l'état dans la mesure ou celle-ci a été déduite lors de la facturation.", "", ""}},
        {"BTWNR", {"BTW-nummer", "N° TVA", "VAT number", "USt-IdNr"}},
        {"BVW", {"Betalingsvoorwaarden", "Conditions de paiement", "Terms of payment", "Zahlungsbedingungen"}},
        {"COLLIES", {"Colli", "Colis", "Packages", "Packstücke"}},
        {"COPY", {" (kopie)", " (double)", " (copy)", " (copy)"}},
        {"DAT", {"Datum", "Date", "Date", "Datum"}},
        {"DETVOR", {"Detail vordering", "Détail de l'avancement", "Progress detail", "Leistungsstand im Detail"}},
        {"DOOR", {"Door", "Par", "By", "Durch"}},
        {"DOOS", {"Doos", "Boîte", "Box", "Karton"}},
        {"DOZEN", {"Dozen", "Boîtes", "Boxes", "Kartons"}},
        {"DUB", {"Dubbel", "Duplicata", "Duplicate", "Duplikat"}},
        {"EEG", {"Vrijstelling van BTW ingevolge Art. 39bis 1 van het BTW wetboek, intracommunautaire levering", "Exonération suivant l'article 39bis 1 du code de la TVA belge, livraison intracommunautaire", "Tax exempt intracommunity delivery (art 39bis 1 Bel. VAT code)", "Steurfreie EU-Lieferung (Act 39bis 1, B. MwSt Gesetz Buch)"}},
        {"EHP", {"Eenheidsprijs", "Prix unitaire", "Unit price", "Einzelpreis"}},
        {"EHPS", {"Eenheidsprijzen", "Prix unitaires", "Unit prices", "Einzelpreise"}},
        {"EIG", {"Eigendomsvoorbehoud", "Réserve de propriété", "Retention of title", "Eigentumsvorbehalt"}},
        {"FAK", {"Factuur", "Facture", "Invoice", "Rechnung"}},
        {"FEES", {"Feestdagen", "Jours fériés", "Public holidays", "Feiertage"}},
        {"GEWICHT", {"Gewicht", "Poids", "Weight", "Gewicht"}},
        {"GLT", {"Gewenste leveringstermijn", "Délai de livraison souhaité", "Requested delivery time", "Gewünschte Lieferzeit"}},
        {"GOE", {"Goederen", "Marchandises", "Goods", "Waren"}},
        {"GRAR", {"Artikelgroep", "Groupe d'articles", "Article group", "Artikelgruppe"}},
        {"GWERKD", {"Gewerkte dagen", "Jours prestés", "Days worked", "Gearbeitete Tage"}},
        {"HBD", {"Hartelijk bedankt", "Merci beaucoup", "Thank you", "Vielen Dank"}},
        {"HERZ", {"Herziening", "Révision", "Revision", "Preisanpassung"}},
        {"HERZ2", {"Prijsherziening", "Révision des prix", "Price revision", "Preisanpassung"}},
        {"INV", {"Inventaris", "Inventaire", "Inventory", "Inventar"}},
        {"KALD", {"Kalenderdagen", "Jours calendrier", "Calendar days", "Kalendertage"}},
        {"KBREF", {"Referentie klant", "Référence du client", "Customer's reference", "Kundenreferenz"}},
        {"KDN", {"Kredietnota", "Note de Credit", "Credit Note", "Gutschrift"}},
        {"KEYB", {"Code", "Code", "Code", "Code"}},
        {"KLOMS", {"Omschrijving klant", "Description du client", "Customer's description", "Kundenbezeichnung"}},
        {"KLT", {"Klant", "Client", "Client", "Kunde"}},
        {"KLTREF", {"Uw Referentie", "Votre Référence", "Your Reference", "Ihre Referenz"}},
        {"KONT", {"Korting kontant", "Escompte", "Cash discount", "Skonto"}},
        {"KORT", {"Kort", "Remis.", "Disc.", "Kort"}},
        {"LET", {"Bedrag in letters", "Montant en lettres", "Amount in words", "Betrag in Worten"}},
        {"LEV", {"Leverancier", "Fournisseur", "Supplier", "Lieferant"}},
        {"LEVER", {"Levering", "Livraison", "Delivery", "Lieferung"}},
        {"LG", {"Leeggoed", "Vidanges", "Empties", "Leergut"}},
        {"LT", {"Leveringstermijn", "Délai de livraison", "Delivery time", "Lieferzeit"}},
        {"LVA", {"Leveringsadres", "Adresse de livraison", "Delivery address", "Lieferadresse"}},
        {"LVW", {"Leveringsvoorwaarden", "Conditions de livraison", "Terms of delivery", "Lieferbedingungen"}},
        {"MAG", {"Magazijnbon", "Magazijnbon", "Magazijnbon", "Magazijnbon"}},
        {"MARK", {"Markering", "Marquage", "Marking", "Markierung"}},
        {"MAX", {"Max Vrr", "", "", ""}},
        {"MEDE", {"BTW te voldoen door medekontraktant KB nr 1 Art 20", "TVA à acquitter par le cocontractant A.R. 1 art. 20", "", ""}},
        {"MER", {"Merk", "Marque", "Brand", "Marke"}},
        {"MIN", {"Min Vrr", "Stock min", "Min stock", "Mindestbestand"}},
        {"MRK", {"Merk", "Marque", "Brand", "Marke"}},
        {"NEEG", {"Vrijstelling van BTW ingevolge Art. 39 par 1,1 van het BTW wetboek, export", "Exonération suivant l'article 39 par. 1,1 du code de la TVA belge, exportation", "Tax exempt exportation (art 39 par. 1, 1 Bel. VAT code)", "Stuerfreie Export (art 39 par. 1,1 B. BTW wetboek)"}},
        {"NET", {"Netto", "Net", "Net", "Netto"}},
        {"NUM", {"Nummer", "Numéro", "Number", "Nummer"}},
        {"OMS", {"Omschrijving", "Description", "Description", "Umschreibung"}},
        {"ORD", {"ORDERBEVESTIGING", "CONFIRMATION DE COMMANDE", "ORDERCONFIRMATION", "AUFTRAGSBESTÄTIGUNG"}},
        {"ORDNR", {"Order Nr", "Commande N°", "Order Nr", "Auftrag Nr"}},
        {"OREF", {"Onze Referentie", "Notre Référence", "Our Reference", "Unsere Referenz"}},
        {"OT", {"Offerte", "Offre", "Quotation", "Angebot"}},
        {"PAL", {"Pallet", "Palette", "Pallet", "Palette"}},
        {"PALS", {"Palletten", "Palettes", "Pallets", "Paletten"}},
        {"PER", {"Per", "Par", "Per", "Pro"}},
        {"PERNR", {"Periode nr", "Période n°", "Period no.", "Zeitraum Nr"}},
        {"PLG", {"Prijs leeggoed", "Prix des vidanges", "Deposit", "Pfand"}},
        {"POT", {"Pot", "Pot", "Pot", "Topf"}},
        {"POTTEN", {"Potten", "Pots", "Pots", "Töpfe"}},
        {"PRL", {"Prijslijst", "Liste de prix", "Price list", "Preisliste"}},
        {"PRO", {"Proforma Factuur", "Proforma Factuur", "Proforma Factuur", "Proforma Factuur"}},
        {"PROD", {"Product", "Produit", "Product", "Produkt"}},
        {"PRS", {"Prijs", "Prix", "Price", "E-Preis"}},
        {"PRZ", {"Prijzen", "Prix", "Prices", "Preise"}},
        {"RET", {"Retourbon", "Note de retour", "Return note", "Rücklieferschein"}},
        {"SCHORS", {"Schorsing", "Suspension", "Suspension", "Unterbrechung"}},
        {"STK", {"Stuk", "Pièce", "Piece", "Stück"}},
        {"STUKS", {"Stuks", "Pièces", "Pieces", "Stück"}},
        {"TAR", {"Tarra", "Tare", "Tare", "Tara"}},
        {"TO", {"Tot", "A", "To", "Bis"}},
        {"TOT", {"Totaal", "Total", "Total", "Gesamt"}},
        {"TRP", {"Transport", "Transport", "Transport", "Transport"}},
        {"UITVOER", {"Uitvoeringstermijn", "Délai d'exécution", "Time for completion", "Ausführungsfrist"}},
        {"UREF", {"Uw Referentie", "Votre Référence", "Your Reference", "Ihre Referenz"}},
        {"VAN", {"Van", "De", "From", "Von"}},
        {"VAR", {"Variëteit", "Variété", "Variety", "Sorte"}},
        {"VERL", {"Verlof", "Congé", "Leave", "Urlaub"}},
        {"VERLENG", {"Termijnverlenging", "Prolongation du délai", "Extension of time", "Fristverlängerung"}},
        {"VERLET", {"Weerverlet", "Intempéries", "Bad-weather days", "Schlechtwettertage"}},
        {"VET", {"Vetgehalte", "Matière grasse", "Fat content", "Fettgehalt"}},
        {"VKI", {"VKP INCL.", "PRIX INCL.", "PRICE INCL.", "PREIS INKL."}},
        {"VKP", {"Verkoopprijs", "Prix de vente", "Selling price", "Verkaufspreis"}},
        {"VKX", {"VKP EXCL.", "PRIX EXCL.", "PRICE EXCL.", ""}},
        {"VLVW", {"Verkoopsvoorwaarden", "Conditions de vente", "Terms of sale", "Verkaufsbedingungen"}},
        {"VOR", {"Vordering", "Etat d'avancement", "Progress statement", "Leistungsstand"}},
        {"VRR", {"Voorraad", "Stock", "Stock", "Bestand"}},
        {"VSTSAM", {"Samenvatting vorderingsstaat", "Récapitulatif de l'état d'avancement", "Progress summary", "Zusammenfassung des Leistungsstands"}},
        {"VZN", {"Zendnota", "Note d'envoi", "Delivery note", "Lieferung"}},
        {"VZN2", {"Zendnota", "Bon de livraison", "Delivery note", "Lieferung"}},
        {"WEEKEND", {"Weekend", "Week-end", "Weekend", "Wochenende"}},
        {"WERKD", {"Werkdagen", "Jours ouvrables", "Working days", "Arbeitstage"}},
        {"WK", {"Week", "Semaine", "Week", "Woche"}},
        {"WKO", {"Weken", "Semaines", "Weeks", "Wochen"}},
        {"WPER", {"Werkperiode", "Période de travail", "Work period", "Arbeitszeitraum"}},
    };
    // Spaces and capitals in the entries are part of the wording. COPY starts with a space in all
    // four languages, so that it can follow a title directly: "Factuur" and " (kopie)" make
    // "Factuur (kopie)". BST and ORD are in capitals throughout, and MAG and PRO read the same in
    // each language.
    return textIn(texts, language, key);
}

} // namespace orbelin
