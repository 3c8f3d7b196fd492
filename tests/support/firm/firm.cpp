/*
 * Builds a firm on disk, with a program folder, a dossier and a test database, and logs users in
 * to it by filling in their session directly. The dossier's folder and its way to the database
 * must be in place before the model rows are written through a setup session.
 */
#include "support/firm/firm.h"

#include "schema/catalogue.h"
#include "setup/setup_session.h"

namespace orbelin::test {

// Passing itself as `home` marks a firm with a program folder of its own: the other constructor
// compares the addresses before it reads anything from `home`.
TestFirm::TestFirm(Contents contents) : TestFirm(*this, "TEST.DOS", contents) {}

TestFirm::TestFirm(const TestFirm& home, const QString& name, Contents contents)
    : m_home(&home == this ? m_programFolder.path() : home.programFolder()), m_dossier(m_home + "/" + name),
      m_database(schema::catalogue())
{
    QDir().mkpath(m_dossier.dataFolder());
    if (onPostgres())
        m_dossier.usePostgres(m_database.location().address);
    else
        QFile::link(m_database.location().address, m_dossier.sqliteFile());

    if (contents == Contents::Model)
        fillModelDossier(SetupSession(m_dossier, connect(), clock).context());
}

TestUser::TestUser(TestFirm& firm, const QString& code)
    : database(firm.connect()), ctx(*database, appl, sysvar, ms, firm.clock, prompt)
{
    appl.exedir = firm.programFolder();
    appl.dossier = firm.dossier().name();
    appl.progdir = firm.dossier().folder();
    appl.tempdir = firm.programFolder() + "/temp-" + code;
    QDir().mkpath(appl.tempdir);
    appl.machine = "PC-" + code;
    appl.user = code;
    appl.username = code;
    appl.loginok = true;
    sysvar.load(ctx);
    // Set after the load, so that loaded settings cannot replace it.
    sysvar.akgeg = true;
    DefPublic(ctx);
}

} // namespace orbelin::test
