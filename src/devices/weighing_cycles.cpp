// The start of a weighing cycle, the badge check, and the vehicle tags that tag readers report.

#include "core/appl.h"
#include "core/context.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/times.h"
#include "core/translation.h"
#include "devices/badge_slaves.h"
#include "devices/indicator_link.h"
#include "devices/weighbridge_host.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/values/clock.h"
#include "schema/badges.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"

namespace orbelin {

namespace {

/// The stored tags that match a tag read as far as the shorter of the two reaches. An empty stored tag matches
/// nothing: else one vehicle without a tag would take every tag read.
db::Expr matchingTag(const db::Expr& stored, const QString& read)
{
    std::vector<Value> prefixes;
    for (qsizetype n = 1; n < read.size(); ++n)
        prefixes.emplace_back(read.left(n));
    const db::Expr either =
        prefixes.empty() ? db::startsWith(stored, read) : db::startsWith(stored, read) || db::isIn(stored, prefixes);
    return stored != Value(QString()) && either;
}

} // namespace

void KivGseCom::setTagReaders(int count)
{
    tTags.assign(std::max(0, count) + 1, TagRegistration{});
}

bool KivGseCom::bridgeFree(int address) const
{
    return valid(address) && Weight[address].weight.abs() <= Regs[address].AD_NulGewicht;
}

void KivGseCom::cyclus(int address, const QString& device, const QVariant& data, const QVariant& data2,
                       const QVariant& data3)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Ongeldig slave address (cyclus)");
        return;
    }
    const IndicatorSettings& settings = Regs[address];
    if (m_ctx.sysvar.controlebarsclosed && !settings.AD_iStBar1.trimmed().isEmpty() &&
        !settings.AD_iStBar2.trimmed().isEmpty()) {
        // A barrier whose coil is on is not closed.
        if (get_coil(address, coilNumber(settings.AD_iStBar1)) || get_coil(address, coilNumber(settings.AD_iStBar2)))
            return;
    }
    const bool free = bridgeFree(address);
    auto& row = Cyclussen[address];

    const auto startPushButton = [&](const QString& direction, const QString& barrier, bool onIndicator,
                                     int messageIndicator) {
        if (!free && m_ctx.sysvar.controlenul)
            return;
        row[1] = true;
        row[2] = direction;
        row[3] = barrier;
        if (onIndicator) {
            row[5] = 11;
            row[4] = messageIndicator;
        } else {
            row[5] = 1;
        }
        row[16] = 0;
        row[6] = QString();
        row[9] = 0;
        row[10] = QString();
        row[7] = false;
        row[8] = QString();
        row[11] = m_ctx.appl.taal;
    };

    const auto startAt = [&](const QVariant& direction, const QVariant& indicator, const QVariant& badge,
                             const QString& input) {
        row[1] = true;
        row[2] = direction;
        row[3] = QString();
        row[4] = indicator;
        row[5] = 3;
        row[16] = 0;
        row[6] = badge;
        row[7] = input;
        row[8] = QString();
        row[9] = 0;
        row[10] = QString();
        row[11] = m_ctx.appl.taal;
    };

    if (device == "PB1") {
        startPushButton("I", "1", settings.ad_ipGseDK1, settings.AD_IpGSE1);
    } else if (device == "PB2") {
        startPushButton("U", "2", settings.ad_ipGseDK2, settings.AD_IpGSE2);
    } else if (device.size() >= 3 && device.startsWith("BD") && device[2].isDigit()) {
        if (!badge_ok(data3.toString(), address)) {
            messageadd("cyclus error");
            return;
        }
        const int reader = device[2].digitValue();
        if (m_badges) {
            m_badges->clearrequests(reader);
            m_badges->setrequest(reader, "CLR");
        }
        startAt(data2, data, data3, "B" + QString(device[2]));
    } else if (device.startsWith("TS")) {
        WaitUpdateRecord = false;
        startAt(data2, 1, data3, "T");
        BadgeTouchScreen = true;
    }
}

void KivGseCom::tscyclus(int terminal, const QString& device, const QVariant& data, const QVariant&, const QVariant&)
{
    if (!valid(terminal)) {
        m_ctx.prompt.notice("Ongeldig slave address (TouchDisplay Cyclus)");
        return;
    }
    auto& row = tsCyclussen[terminal];
    if (row[1].toBool())
        return;
    if (device.startsWith("BD")) {
        row[1] = true;
        row[2] = data;
        row[3] = 1;
    } else if (device == "TDSP") {
        row[1] = true;
        row[2] = QString("999999");
        row[3] = 1;
    }
}

bool KivGseCom::badge_ok(const QString& badge, int address, QString* message)
{
    if (message)
        message->clear();
    // A badge-reader cycle needs a vehicle on the bridge.
    if (bridgeFree(address) && m_ctx.sysvar.controlenul)
        return false;
    QString code = badge;
    while (code.endsWith(' '))
        code.chop(1);
    const std::optional<db::Row> found = m_ctx.db.find(badges::tag::badgenr, {code});
    if (!found)
        return false;
    const QString language = (*found)[badges::bd_taal];
    const auto refuse = [&](const QString& key) {
        if (message)
            *message = KiesTaal(m_ctx, language, key);
        return false;
    };
    if ((*found)[badges::bd_toestand] == 1)
        return refuse("Error.Badge niet actief");
    const int interval = m_ctx.sysvar.badgeinterval;
    if (interval != 0 && (*found)[badges::bd_weegdat] == m_ctx.clock.today()) {
        const Decimal now = Uur2Min(m_ctx.clock.now().toString("hh:mm"));
        const Decimal last = Uur2Min((*found)[badges::bd_weeguur]);
        if ((now - last).abs() <= Decimal(interval))
            return refuse("Error.Badge interval");
    }
    return true;
}

void KivGseCom::clearTag(int reader)
{
    tTags[reader] = TagRegistration{};
}

std::optional<std::pair<QString, QString>> KivGseCom::vehicleOfTag(const QString& tag)
{
    const auto vehicles = m_ctx.db.rows(db::Query(tarra::table).where(matchingTag(tarra::tar_tag, tag)).limit(2));
    if (vehicles.size() == 1)
        return std::pair{vehicles[0][tarra::tar_type], vehicles[0][tarra::tar_nrplaat]};
    const auto trailers =
        m_ctx.db.rows(db::Query(tarra_oplegger::table).where(matchingTag(tarra_oplegger::to_tag, tag)).limit(2));
    if (trailers.size() == 1)
        return std::pair{QString("O"), trailers[0][tarra_oplegger::to_code]};
    return std::nullopt;
}

void KivGseCom::addtag(int reader, const QString& tag)
{
    if (reader < 0 || reader >= static_cast<int>(tTags.size()))
        return;
    if (!tag.isEmpty() && reader != 0) {
        const auto vehicle = vehicleOfTag(tag);
        TagRegistration& row = tTags[reader];
        if (!vehicle) {
            clearTag(reader);
        } else if (vehicle->first == "T" || vehicle->first == "V") {
            row = TagRegistration{vehicle->first, m_ctx.clock.now(), tag, vehicle->second, {}, {}};
        } else if (vehicle->first == "O" && !row.type.isEmpty()) {
            if (row.type == "T" && row.when.secsTo(m_ctx.clock.now()) < m_ctx.sysvar.tagreader_timeout_oplegger) {
                row.trailerTag = tag;
                row.trailerCode = vehicle->second;
            } else {
                clearTag(reader);
            }
        }
    }
    set_tag_info();
}

QString KivGseCom::get_taginfo(int reader, int kind, bool clear)
{
    if (reader < 1 || reader >= static_cast<int>(tTags.size()))
        return {};
    QString result;
    const TagRegistration& row = tTags[reader];
    if ((kind == 1 || kind == 2) && row.when.isValid() &&
        row.when.secsTo(m_ctx.clock.now()) < m_ctx.sysvar.tagreader_timeout) {
        if (kind == 1) {
            if (!row.plate.isEmpty()) {
                const QString type = m_ctx.db.lookup(tarra::tag::code, {row.plate}, tarra::tar_type);
                // A lorry, or a tractor with its trailer.
                if (type == "V" || !row.trailerCode.isEmpty())
                    result = row.plate;
            }
        } else {
            result = row.trailerCode;
        }
    }
    if (clear)
        clearTag(reader);
    set_tag_info();
    return result;
}

void KivGseCom::set_tag_info()
{
    QStringList lines;
    for (int reader = 1; reader < static_cast<int>(tTags.size()); ++reader) {
        const TagRegistration& row = tTags[reader];
        if (row.plate.isEmpty() && row.trailerCode.isEmpty())
            continue;
        QString line = "TagReader " + QString::number(reader) + " : " + row.plate.trimmed();
        if (!row.trailerCode.isEmpty())
            line += " + " + row.trailerCode.trimmed();
        line += " (" + row.when.time().toString("hh:mm:ss") + ")";
        lines << line;
    }
    m_host.set_screen_label(2, lines.join("\r\n"));
}

int KivGseCom::aanttickman(int kind) const
{
    const KivSysvar& s = m_ctx.sysvar;
    const int own = kind == 1   ? s.ataanvoer
                    : kind == 2 ? s.atafvoer
                    : kind == 3 ? s.atintern
                    : kind == 4 ? s.atderden
                                : 0;
    return own != 0 ? own : s.aanttickets;
}

} // namespace orbelin
