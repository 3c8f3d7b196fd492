#include "ui/captions.h"

#include "core/appl.h"
#include "core/translation.h"
#include "platform/values/text_search.h"
#include "ui/form.h"

namespace orbelin {

QString captionKey(const QString& caption, const QString& path)
{
    return caption.startsWith('$') ? caption.mid(1).toUpper() : path;
}

QString translatedCaption(KivForm& form, const QString& caption, const QString& path)
{
    if (caption.isEmpty() || !form.translates())
        return caption;
    Context& ctx = form.context();
    const QString language = caption.startsWith('$') ? form.taal() : ctx.appl.taal;
    const QString text = KiesTaal(ctx, language, captionKey(caption, path), {.fallback = caption});
    return IsVertaald(text) ? text : caption;
}

QString nameFromCaption(const QString& caption)
{
    QString name;
    for (const QChar letter : plainCaption(caption).normalized(QString::NormalizationForm_D)) {
        if (letter.isLetterOrNumber())
            name += letter.toUpper();
        else if (!letter.isMark())
            name += ' ';
    }
    return name.simplified().left(30).trimmed().replace(' ', '_');
}

QString plainCaption(QString caption)
{
    for (qsizetype mark = caption.indexOf('&'); mark >= 0; mark = caption.indexOf('&', mark + 1))
        caption.remove(mark, 1);
    return caption;
}

QChar accessKeyOf(const QString& caption)
{
    for (qsizetype mark = caption.indexOf('&'); mark >= 0 && mark + 1 < caption.size();
         mark = caption.indexOf('&', mark + 2)) {
        const QChar letter = caption[mark + 1];
        if (letter.isLetterOrNumber())
            return letter.toUpper();
    }
    return {};
}

} // namespace orbelin
