#include "messaging/ftp_listing.h"

#include <QStringDecoder>

namespace orbelin {

std::vector<ListedName> parseNameList(const QByteArray& listing)
{
    std::vector<ListedName> names;
    for (QByteArray line : listing.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (qsizetype(names.size()) == mostListedNames)
            break;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString name = utf8.decode(line);
        if (utf8.hasError())
            name = QString::fromLatin1(line);
        names.push_back({name, shownName(name)});
    }
    return names;
}

QString shownName(const QString& name)
{
    QString shown;
    for (const QChar c : name)
        if (c == ' ' || (c.unicode() >= 46 && c.unicode() <= 122))
            shown.append(c);
    return shown;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (const QChar c : name)
        if (c == '/' || c == '\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

} // namespace orbelin
