#include "projects/project_documents.h"

#include "platform/db/database.h"
#include "schema/project_log.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>

namespace orbelin::test {
namespace {

using namespace project_log;

class ProjectDocuments : public EmptyFirmTest {
protected:
    QString folder(const QString& project = "00000007") { return ctx.appl.progdir + "/docs/" + project; }

    QString dropped(const QString& name, const QByteArray& contents)
    {
        const QString path = QDir(ctx.appl.tempdir).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        return path;
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QStringList lines(const QString& project = "00000007")
    {
        QStringList shown;
        for (const db::Row& line : ctx.db.rows(db::Query(table).where(pl_project == project).orderBy({rowId(table)}))) {
            shown << QStringList{line[pl_type], line[pl_user], line[pl_datum].toString("yyyyMMdd"), line[pl_oms],
                                 line[pl_document]}
                         .join('|');
        }
        return shown;
    }
};

TEST_F(ProjectDocuments, DroppedFilesAreStoredUnderStampedNamesAndNeverReplaced)
{
    const QString first = dropped("werf/plan.pdf", "first plan");
    const QStringList paths{first, dropped("kantoor/plan.pdf", "second plan"), first, dropped("site.plan.pdf", "s"),
                            dropped("LEESMIJ", "r")};
    EXPECT_EQ(storeProjectFiles(ctx, "00000007", paths), 5);

    EXPECT_EQ(lines(), QStringList({
                           "F|ANN|20260615|plan.pdf|plan_20260615_103000.pdf",
                           "F|ANN|20260615|plan.pdf|plan_20260615_103000_2.pdf",
                           // The same file again in the same second is stored once; both lines show it.
                           "F|ANN|20260615|plan.pdf|plan_20260615_103000.pdf",
                           "F|ANN|20260615|site.plan.pdf|site.plan_20260615_103000.pdf",
                           "F|ANN|20260615|LEESMIJ|LEESMIJ_20260615_103000",
                       }));
    EXPECT_EQ(read(folder() + "/plan_20260615_103000.pdf"), "first plan");
    EXPECT_EQ(read(folder() + "/plan_20260615_103000_2.pdf"), "second plan");
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ProjectDocuments, AFileThatCannotBeReadStopsTheDropAfterThoseBeforeIt)
{
    const QStringList paths{dropped("a.txt", "a"), ctx.appl.tempdir + "/weg.txt", dropped("c.txt", "c")};
    EXPECT_EQ(storeProjectFiles(ctx, "00000007", paths), 1);
    EXPECT_EQ(lines(), QStringList{"F|ANN|20260615|a.txt|a_20260615_103000.txt"});
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("weg.txt kan niet gelezen worden"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"a_20260615_103000.txt"});
}

TEST_F(ProjectDocuments, AMailIsStoredAsEmlUnderItsSubjectOnTheDayItCame)
{
    const QByteArray mail = "From: Jan Peeters <jan@peeters.be>\r\n"
                            "Subject: Planning: start werf?\r\n"
                            "Date: Tue, 10 Feb 2026 14:05:00 +0100\r\n"
                            "\r\n"
                            "Beste,\r\n";
    ASSERT_TRUE(storeProjectMail(ctx, "00000007", mail));
    // An .eml file among dropped files is a mail as well; the same mail again is not stored twice.
    EXPECT_EQ(storeProjectFiles(ctx, "00000007", {dropped("bericht.eml", mail)}), 1);
    const QString stored = "Planning start werf_20260615_103000.eml";
    EXPECT_EQ(lines(), QStringList({"E|ANN|20260210|Planning: start werf?|" + stored,
                                    "E|ANN|20260210|Planning: start werf?|" + stored}));
    EXPECT_EQ(read(folder() + "/" + stored), mail);

    // A subject longer than a file name can be is cut in the name, never in the log; the stamp stays whole.
    const QString longSubject = QString("Offerte verlichting sporthal één ").repeated(10).trimmed();
    ASSERT_TRUE(storeProjectMail(ctx, "00000009", "Subject: " + longSubject.toUtf8() + "\r\n\r\nTekst"));
    const std::optional<db::Row> longLine = ctx.db.first(db::Query(table).where(pl_project == "00000009"));
    ASSERT_TRUE(longLine);
    EXPECT_EQ((*longLine)[pl_oms], longSubject);
    const QString cut = (*longLine)[pl_document];
    EXPECT_LE(cut.toUtf8().size(), 240);
    EXPECT_TRUE(cut.startsWith("Offerte verlichting sporthal één Offerte"));
    EXPECT_TRUE(cut.endsWith("_20260615_103000.eml"));
    EXPECT_EQ(read(folder("00000009") + "/" + cut), "Subject: " + longSubject.toUtf8() + "\r\n\r\nTekst");

    // Without a date among its headers the mail is of today.
    ASSERT_TRUE(storeProjectMail(ctx, "00000008", "Subject: Vraag\r\n\r\nTekst"));
    EXPECT_EQ(lines("00000008"), QStringList{"E|ANN|20260615|Vraag|Vraag_20260615_103000.eml"});
}

TEST_F(ProjectDocuments, TheFolderLiesInTheDossierAndNumbersCannotLeaveIt)
{
    EXPECT_EQ(projectDocumentPath(ctx, "00000007"), folder());
    EXPECT_TRUE(QDir(folder()).exists());
    for (const QString number : {"../00000008", "..", "a/b", ""}) {
        prompt.takeTexts();
        EXPECT_FALSE(projectDocumentPath(ctx, number)) << number.toStdString();
        EXPECT_EQ(prompt.lastText(), "Geen geldige map voor de documenten van project " + number);
    }
    EXPECT_EQ(storeProjectFiles(ctx, "../x", {dropped("a.txt", "a")}), 0);
    EXPECT_FALSE(QDir(ctx.appl.progdir + "/x").exists());
    EXPECT_TRUE(lines("../x").isEmpty());

    // A stored name that would leave the folder, or a document that is gone, opens nothing and says nothing.
    prompt.takeTexts();
    EXPECT_FALSE(document_open(ctx, "00000007", "../../../secret.key"));
    EXPECT_FALSE(document_open(ctx, "00000007", "weg.pdf"));
    EXPECT_TRUE(prompt.messages.empty());

    // In the development set-up the documents lie in the program folder.
    ctx.appl.creation = true;
    ctx.appl.exedir = ctx.appl.tempdir;
    EXPECT_EQ(projectDocumentPath(ctx, "00000007"), ctx.appl.tempdir + "/docs/00000007");
}

} // namespace
} // namespace orbelin::test
