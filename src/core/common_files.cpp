#include "core/common_files.h"

#include "platform/files/plain_files.h"
#include "platform/report/library.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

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

QString whyNotRunCommonFile(const QString& file)
{
    const QFileInfo program(file);
    const QFileInfo folder(program.absolutePath());
    const QFileInfo programFolder(QFileInfo(folder.absoluteFilePath()).absolutePath());
    constexpr QFile::Permissions othersWrite = QFile::WriteGroup | QFile::WriteOther;
    if (folder.isSymLink())
        return "de map " + folder.fileName() + " is een koppeling naar elders";
    const auto trusted = [&](const QFileInfo& entry) {
        const uint owner = entry.ownerId();
        return owner == 0 || owner == uint(geteuid()) || owner == programFolder.ownerId();
    };
    if (!trusted(program))
        return "ze is van een andere gebruiker dan de beheerder";
    if (!trusted(folder))
        return "de map " + folder.fileName() + " is van een andere gebruiker dan de beheerder";
    if (program.permissions() & othersWrite || folder.permissions() & othersWrite)
        return "ook andere gebruikers dan de beheerder kunnen ze wijzigen";
    if (programFolder.permissions() & othersWrite)
        return "ook andere gebruikers dan de beheerder kunnen de programmamap wijzigen";
    return {};
}

} // namespace orbelin
