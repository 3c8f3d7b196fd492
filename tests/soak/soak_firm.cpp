/*
 * Names the customers and articles that the clerks trade in, and keeps the stock figures from
 * before the day in a text file. writeStartingStock notes for each article its stock and the sum
 * of its logged movements, and readStartingStock gives them back. The file in the home folder is
 * all that the two share, so they can run in different programs.
 */
#include "soak_firm.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "setup/model_dossier.h"

#include <QFile>
#include <QTextStream>

namespace orbelin::soak {

namespace {

QString startingFile(const QString& home)
{
    return home + "/soak-start.txt";
}

} // namespace

QStringList customers()
{
    return {"S00001", "S00002", "S00003", "S00004", "S00005", "S00006", "S00007", "S00008"};
}

QStringList articles()
{
    QStringList codes;
    // Two digits, padded with a zero: VOB01 to VOB12.
    for (int article = 1; article <= 12; ++article)
        codes << QString("VOB%1").arg(article, 2, 10, QChar('0'));
    return codes;
}

Decimal loggedMovements(Context& ctx, const QString& article)
{
    using namespace f_bvpx;
    Decimal sum;
    for (const db::Row& row :
         ctx.db.rows(db::Query(f_bvpx::table).where(bv_grc == model::articleGroup && bv_art == article)))
        sum += row[bv_aant];
    return sum;
}

void writeStartingStock(Context& ctx, const QString& home)
{
    QFile file(startingFile(home));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    QTextStream out(&file);
    for (const QString& article : articles()) {
        const Decimal stock = ctx.db.lookup(f_arpx::tag::arcod, {model::articleGroup, article}, f_arpx::ar_vor);
        // The reader splits at blanks and wants three words, so an article code must not contain a
        // blank.
        out << article << ' ' << stock.toString() << ' ' << loggedMovements(ctx, article).toString() << '\n';
    }
}

StartingPoints readStartingStock(const QString& home)
{
    QFile file(startingFile(home));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    StartingPoints points;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(' ', Qt::SkipEmptyParts);
        // A line without exactly three words is skipped, and its article is then missing from the
        // result.
        if (words.size() == 3)
            points[words[0]] = {Decimal::parse(words[1]).value(), Decimal::parse(words[2]).value()};
    }
    return points;
}

} // namespace orbelin::soak
