#include "core/common_files.h"

#include "platform/files/plain_files.h"
#include "platform/report/library.h"

#include <QCoreApplication>
#include <QDir>

namespace orbelin {

std::optional<QString> commonFilesFolder(const KivApplicatie& appl)
{
    const QString base = appl.creation ? QCoreApplication::applicationDirPath() : appl.exedir;
    if (base.trimmed().isEmpty())
        return std::nullopt;
    const QString folder = QDir(base).filePath(commonFilesName);
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return QDir(folder).absolutePath();
}

void useCommonFiles(KivApplicatie& appl)
{
    if (appl.creation)
        appl.modifyreport = true;
    if (const std::optional<QString> folder = commonFilesFolder(appl))
        report::Library::appendToSearchPath(*folder);
}

std::optional<QString> commonFile(const KivApplicatie& appl, const QString& name)
{
    const std::optional<QString> folder = commonFilesFolder(appl);
    if (!folder)
        return std::nullopt;
    for (const QFileInfo& file : plainFilesIn(QDir(*folder)))
        if (file.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    return std::nullopt;
}

} // namespace orbelin
