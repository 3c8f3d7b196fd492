/*
 * Makes the large firm once, keeps it on disk between runs and hands it to the benchmarks, either
 * shared for reading or as copies to write in. findOrMakeLargeFirm compares a stamp file with the
 * current schema and fill edition and rebuilds the dossier when they differ. The function-local
 * statics put this off until a benchmark first asks for it, and then do it once per process.
 * LargeFirmCopy duplicates the finished folder, and promotingLargeFirm adds promotions to such a
 * copy.
 */
#include "large_firm.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/files/file_lock.h"
#include "platform/files/whole_file.h"
#include "platform/values/fixed_text.h"
#include "schema/catalogue.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/tmpkordt.h"
#include "setup/installation.h"
#include "setup/setup_error.h"
#include "statistics/promotion_statistics.h"

#include <QCoreApplication>

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace orbelin::bench {

namespace {

Clock fixedClock()
{
    return Clock(QDateTime(largeFirmDay, QTime(10, 30)));
}

QString cacheFolder()
{
    return qEnvironmentVariable("ORBELIN_LARGE_FIRM", QCoreApplication::applicationDirPath() + "/large-firm");
}

Dossier findOrMakeLargeFirm()
{
    const Installation installation(cacheFolder(), fixedClock());
    // The lock file lies in this folder, so the folder must exist first.
    QDir().mkpath(installation.folder());
    // Held until the function returns. A second program that waited here then finds the stamp in
    // place and uses the dossier instead of making it again.
    const auto oneMakerAtATime = FileLock::waitFor(installation.folder() + "/making.lock", std::chrono::hours(1));
    if (!oneMakerAtATime)
        throw SetupError("Another program keeps making the large firm.");

    Dossier dossier(installation.folder() + "/LARGE.DOS");
    const QString stampFile = dossier.folder() + "/catalogue.txt";
    // What the fill puts in changes now and then too: a new edition of it makes the firm again.
    constexpr char fillEdition[] = "\nfill 5";
    // A change in either the schema's fingerprint or the edition makes the comparison below fail.
    const QByteArray stamp = schema::catalogue().fingerprint().toUtf8() + fillEdition;
    if (QFile::exists(stampFile) && readFile(stampFile) == stamp)
        return dossier;

    std::cerr << "Making the large firm in " << dossier.folder().toStdString() << '\n';
    QDir(dossier.folder()).removeRecursively();
    installation.create();
    installation.createDossier({.name = dossier.name(), .fill = [](Context& ctx) { fillLargeFirm(ctx); }});
    // Written last: a fill that breaks off leaves no stamp, so the next run starts over.
    writeFile(stampFile, stamp);
    return dossier;
}

QString copyOf(const Dossier& original, const QTemporaryDir& folder)
{
    const QString copy = folder.filePath(original.name());
    std::filesystem::copy(original.folder().toStdString(), copy.toStdString(),
                          std::filesystem::copy_options::recursive);
    // Otherwise the first commit that is measured waits for the whole copy to reach the disk.
    QFile database(Dossier(copy).sqliteFile());
    if (database.open(QIODevice::ReadOnly))
        fsync(database.handle());
    return copy;
}

} // namespace

const Dossier& largeFirmDossier()
{
    static const Dossier dossier = findOrMakeLargeFirm();
    return dossier;
}

Context& largeFirm()
{
    static SetupSession session(largeFirmDossier(), fixedClock());
    return session.context();
}

// The folder name extends that of the original, which puts the copy beside it. The session is
// declared last and so is destroyed first, before the folder under it is removed.
LargeFirmCopy::LargeFirmCopy()
    : m_folder(largeFirmDossier().folder() + ".copy-XXXXXX"), m_dossier(copyOf(largeFirmDossier(), m_folder)),
      m_session(m_dossier, fixedClock())
{
}

LargeFirmCopy& writableLargeFirm()
{
    static LargeFirmCopy copy;
    return copy;
}

void givePromotions(Context& ctx)
{
    using namespace f_fhpx;
    // Refers to the fh_ columns of the outer update, so that it is answered anew for each history
    // line.
    const db::Query promoted =
        db::Query(tmpkordt::table).where(tmpkordt::td_grc == fh_gro && tmpkordt::td_art == fh_art);
    ctx.db.transaction([&] {
        // The year runs from 16 June 2025 up to and including 15 June 2026.
        ctx.db.update(f_fhpx::table,
                      between(fh_dat, largeFirmDay.addYears(-1).addDays(1), largeFirmDay) && exists(promoted),
                      {db::assign(fh_promotie, true)});
        int group = 0;
        // Takes the groups at positions 0, 10, 20 and so on, by code. The counter has already gone
        // up when the points are worked out: 1, 11 and 21 give 2, 3 and 1 points.
        for (const db::Row& row : ctx.db.rows(db::Query(f_grpx::table).orderBy({f_grpx::gr_cod})))
            if (group++ % 10 == 0)
                ctx.db.update(f_grpx::table, f_grpx::gr_cod == row[f_grpx::gr_cod],
                              {db::assign(f_grpx::gr_punten, 1 + group % 3)});
    });
    // The engine's statistics are left as they were, as a server's upkeep leaves them after so few changes.
    fillPromotionCodes(ctx);
}

Context& promotingLargeFirm()
{
    // Giving the promotions in the constructor ties them to the one initialisation of the static,
    // so later calls do not repeat them.
    struct PromotingCopy : LargeFirmCopy {
        PromotingCopy() { givePromotions(context()); }
    };
    static PromotingCopy copy;
    return copy.context();
}

const std::vector<LargeFirmArticle>& scatteredArticles()
{
    static const std::vector<LargeFirmArticle> keys = [] {
        constexpr int count = 20'000;
        constexpr int stride = 7'919; // a prime, so no article comes twice
        std::vector<LargeFirmArticle> scattered;
        // With 200,000 articles the picks are 0, 7919, 15838 and so on; index 26 gives 205,894 and
        // wraps to 5894.
        for (int index = 0; index < count; ++index)
            scattered.push_back(largeFirmArticle(index * stride % LargeFirmSize().articles));
        return scattered;
    }();
    return keys;
}

db::Row benchInvoiceLine(const QString& number, int line, const LargeFirmArticle& article)
{
    using namespace f_dfpx;
    return db::Row(f_dfpx::table)
        .set(df_doc, "F")
        .set(df_nr, number)
        .set(df_rnr, "000020")
        .set(df_det, NullLead(Decimal(line * 20), 6))
        .set(df_grc, article.group)
        .set(df_art, article.code)
        .set(df_oms, "Artikel " + article.code)
        .set(df_aant, 2)
        .set(df_vkp, Decimal(12 + line))
        .set(df_btw, line % 4 == 0 ? "1" : "3")
        .set(df_imp, "700000")
        .set(df_recupel, line % 5 == 0 ? Decimal(1) : Decimal());
}

} // namespace orbelin::bench
