#include "purchasing/composition_requests.h"

#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "pricing/composition.h"
#include "schema/f_arpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_papx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_sarpx.h"

namespace orbelin {

namespace {

/// The project or quote that the lines are filed under.
struct Target {
    QString number;
    QString description;
};

class Explosion {
public:
    Explosion(Context& ctx, Target target, const QString& lastLine)
        : m_ctx(ctx), m_target(std::move(target)), m_lastLine(lastLine)
    {
    }

    void explode(const QString& link, const Decimal& quantity, const CompositionPath& outer)
    {
        using namespace f_sarpx;
        const CompositionPath path = outer.into(link);
        for (const db::Row& part : compositionParts(m_ctx, link)) {
            const Decimal needed = part[sar_aant] * quantity;
            if (!handled(part, needed) && !part[sar_link].isEmpty())
                explode(part[sar_link], needed, path);
        }
    }

    const QString& lastLine() const { return m_lastLine; }

private:
    /// A stock article is asked of its main supplier, and a reference that is no article of nobody.
    bool handled(const db::Row& part, const Decimal& needed)
    {
        using namespace f_sarpx;
        QString grc = part[sar_grc];
        QString art = part[sar_art];
        if (grc.isEmpty() && art.isEmpty())
            art = part[sar_trefcode].trimmed();
        if (art.isEmpty() && grc.isEmpty())
            return false;
        if (const std::optional<db::Row> article = m_ctx.db.find(f_arpx::tag::arcod, {grc, art})) {
            if (!(*article)[f_arpx::ar_voorraad])
                return false;
            add(grc, art, part[sar_omn], needed, (*article)[f_arpx::ar_lev]);
            return true;
        }
        if (!part[sar_link].isEmpty())
            return false;
        add({}, part[sar_trefcode].trimmed(), part[sar_omn], needed, {});
        return true;
    }

    void add(const QString& grc, const QString& art, const QString& description, const Decimal& needed,
             const QString& supplier)
    {
        using namespace f_papx;
        if (std::optional<db::Row> line = m_ctx.db.find(tag::project, {m_target.number, grc, art})) {
            line->set(pa_aant, (*line)[pa_aant] + needed);
            m_ctx.db.save(*line);
            return;
        }
        m_lastLine = NullLead(QString::number(xVAL(m_lastLine).toInt() + 20), 6);
        m_ctx.db.insert(db::Row(table)
                            .set(pa_pj, m_target.number)
                            .set(pa_code, m_lastLine)
                            .set(pa_grc, grc)
                            .set(pa_art, art)
                            .set(pa_oms, description)
                            .set(pa_aant, needed)
                            .set(pa_lev1, supplier)
                            .set(pa_omspj, m_target.description.left(30)));
    }

    Context& m_ctx;
    Target m_target;
    QString m_lastLine;
};

QString explode(Context& ctx, Target target, const CompositionRequest& request)
{
    return ctx.db.transaction([&] {
        Explosion explosion(ctx, std::move(target), request.lastLine);
        explosion.explode(request.link, request.quantity, {});
        return explosion.lastLine();
    });
}

} // namespace

QString Bestel(Context& ctx, const QString& project, const CompositionRequest& request)
{
    return explode(ctx, {project, ctx.db.lookup(f_pjhpx::tag::code, {project}, f_pjhpx::ph_oms)}, request);
}

QString OffBestel(Context& ctx, const QString& quote, const CompositionRequest& request)
{
    return explode(ctx, {quote, ctx.db.lookup(f_ofhpx::tag::ofcod, {quote}, f_ofhpx::oh_oms)}, request);
}

} // namespace orbelin
