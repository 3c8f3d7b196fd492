#include "claims/exchange.h"
#include "core/appl.h"
#include "large_firm.h"
#include "platform/db/database.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int mappedBlocks = 20;
constexpr int rowsPerBlock = 10;
constexpr int receivedRecords = 1000;
constexpr int receivedDossiers = receivedRecords / 2;

/// The fields that the mapping fills, of each type.
const std::vector<const db::AnyField*>& mappedFields()
{
    static const std::vector<const db::AnyField*> fields = {
        &dossiers::ds_bschlnaam,     &dossiers::ds_hnaam,
        &dossiers::ds_vmerk,         &dossiers::ds_vmodel,
        &dossiers::ds_lnaam,         &dossiers::ds_lpolis,
        &dossiers::ds_vchassisnr,    &dossiers::ds_vkmstand,
        &dossiers::ds_lschadedat,    &dossiers::ds_uonderdelen,
        &dossiers::ds_ulonen,        &dossiers::ds_uspuiten,
        &dossiers::ds_udiverse,      &dossiers::ds_uwaardevoorongev,
        &dossiers::ds_uwrakwaarde,   &dossiers::ds_ioffgld,
        &dossiers::ds_ugwbesl,       &dossiers::ds_isluit,
        &dossiers2::ds_udateindeexp, &dossiers2::ds_utaal,
    };
    return fields;
}

/// A value of the field's type in 12 characters, one of two versions, so that every record changes its dossier.
QString receivedValue(const db::AnyField& field, int row, int version)
{
    switch (field.type) {
    case ValueType::Date:
        return QString(version ? "260315" : "250101").leftJustified(12);
    case ValueType::Number:
        return QString::number(100 * row + version + 0.5, 'f', 2).rightJustified(12);
    default:
        return QString("V%1-%2").arg(row).arg(version).left(static_cast<int>(field.width)).leftJustified(12);
    }
}

/// The mapping: the assignment number and the expert's number, then ten rows in each of twenty blocks.
std::vector<db::Row> benchMapping()
{
    std::vector<db::Row> rows;
    const auto add = [&](const QString& code, const QString& target, int block, int from, int to) {
        rows.push_back(db::Row(informex::table)
                           .set(informex::if_volgorde, Decimal(static_cast<qint64>(rows.size() + 1)))
                           .set(informex::if_informnr, code)
                           .set(informex::if_oms, "Veld " + code)
                           .set(informex::if_expr, "." + target)
                           .set(informex::if_import, true)
                           .set(informex::if_export, true)
                           .set(informex::if_blok, Decimal(block))
                           .set(informex::if_vanpos, Decimal(from))
                           .set(informex::if_totpos, Decimal(to)));
    };
    add("ZZ", "ds_uinformopdrnr", 1, 3, 9);
    add("E4", "ds_idosnrdesinf", 2, 3, 22);
    for (int row = 0; row < mappedBlocks * rowsPerBlock - 2; ++row) {
        const db::AnyField& field = *mappedFields()[static_cast<std::size_t>(row) % mappedFields().size()];
        const int from = 3 + 12 * (row % rowsPerBlock);
        add(QString::number(row + 10), field.name, 3 + row / rowsPerBlock, from, from + 11);
    }
    return rows;
}

QString dossierCode(int dossier)
{
    return QString::number(dossier).rightJustified(6, '0');
}

/// Record `n`: version n % 2 of the values for dossier n / 2.
QString receivedRecord(int n)
{
    const int dossier = n / 2 + 1;
    QStringList lines{QString("01%1E").arg(700000 + dossier, 7, 10, QChar('0')).leftJustified(132),
                      ("02E/6" + dossierCode(dossier) + "/EXP").leftJustified(132)};
    for (int block = 0; block < mappedBlocks; ++block) {
        QString line = QString("%1").arg(block + 3, 2, 10, QChar('0'));
        for (int k = 0; k < rowsPerBlock && block * rowsPerBlock + k < mappedBlocks * rowsPerBlock - 2; ++k) {
            const int row = block * rowsPerBlock + k;
            line += receivedValue(*mappedFields()[static_cast<std::size_t>(row) % mappedFields().size()], row, n % 2);
        }
        lines << line.leftJustified(132);
    }
    return lines.join("\r\n") + "\r\n";
}

/// Five hundred claims dossiers in a copy of the large firm, each with its assignment number, and the mapping.
Context& claimsFirm()
{
    static Context& ctx = []() -> Context& {
        Context& firm = writableLargeFirm().context();
        firm.db.transaction([&] {
            firm.db.discard(informex::table, {});
            std::vector<db::Row> mapping = benchMapping();
            firm.db.insertAll(mapping);
            for (int dossier = 1; dossier <= receivedDossiers; ++dossier) {
                firm.db.insert(db::Row(dossiers::table).set(dossiers::ds_code, dossierCode(dossier)));
                firm.db.insert(db::Row(dossiers2::table)
                                   .set(dossiers2::ds_code, dossierCode(dossier))
                                   .set(dossiers2::ds_ibstexp, "E")
                                   .set(dossiers2::ds_uinformopdrnr, Decimal(700000 + dossier)));
            }
        });
        return firm;
    }();
    return ctx;
}

/// The engine with the records of a received file, its events and its changes in reach of the benchmark.
class ReceivingEngine : public claims::KivInformex {
public:
    using KivInformex::curUpdInfDos;
    using KivInformex::dataIn;
    using KivInformex::Events;
    using KivInformex::KivInformex;
};

/// One received dossier record applied to its dossier through a mapping of 200 rows, in an import of a thousand
/// records, without letters or printing.
void decodeRecord(benchmark::State& state)
{
    Context& ctx = claimsFirm();
    ctx.appl.fotos_path.clear();
    ReceivingEngine engine(ctx);
    for (int n = 0; n < receivedRecords; ++n)
        engine.dataIn.push_back({.type = "R", .lijstnr = 9, .data = receivedRecord(n)});
    int next = 0;
    for (auto _ : state) {
        engine.Events.removeall();
        const int record = next++ % receivedRecords + 1;
        if (engine.decodedata(record, false, {}, {}, false) != dossierCode((record - 1) / 2 + 1))
            return state.SkipWithError("A record was not applied.");
        if (engine.curUpdInfDos.empty())
            return state.SkipWithError("A record changed nothing.");
    }
}
BENCHMARK(decodeRecord)->Name("claims/decode_record")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
