#pragma once

#include "core/appl.h"
#include "core/dossier.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"
#include "setup/model_dossier.h"
#include "support/data/test_database.h"
#include "support/firm/scripted_prompt.h"

#include <gtest/gtest.h>

namespace orbelin::test {

/// An installation in a temporary folder with one dossier, whose database is on the engine of this run.
class TestFirm {
public:
    enum class Contents {
        Model, ///< the rows and settings of setup/model_dossier.h
        Empty, ///< no rows, and the built-in defaults of the settings
    };

    explicit TestFirm(Contents contents = Contents::Model);
    /// Another dossier, `name` ("B.DOS"), in the program folder of `home`, with a database of its own.
    TestFirm(const TestFirm& home, const QString& name, Contents contents = Contents::Empty);

    QString programFolder() const { return m_home; }
    const Dossier& dossier() const { return m_dossier; }
    std::unique_ptr<db::Database> connect() const { return m_database.connect(); }

    /// Stands still at Monday 15 June 2026, 10:30, for all users.
    Clock clock{QDateTime(QDate(2026, 6, 15), QTime(10, 30))};

private:
    QTemporaryDir m_programFolder;
    QString m_home;
    Dossier m_dossier;
    TestDatabase m_database;
};

/// Someone logged in to the firm, with a connection and settings of their own. Form rights are off.
struct TestUser {
    explicit TestUser(TestFirm& firm, const QString& code = "BOB");

    std::unique_ptr<db::Database> database;
    KivApplicatie appl;
    KivSysvar sysvar;
    GlobalSettings ms;
    ScriptedPrompt prompt;
    Context ctx;
};

/// The fixture for rules: `ctx` is the user "ANN". For a colleague, add `TestUser bob(firm);` and use `bob.ctx`.
class FirmTest : public ::testing::Test {
protected:
    explicit FirmTest(TestFirm::Contents contents = TestFirm::Contents::Model) : firm(contents) {}

    TestFirm firm;
    TestUser user{firm, "ANN"};
    Context& ctx = user.ctx;
    ScriptedPrompt& prompt = user.prompt;
};

/// The same on a dossier without rows or stored settings.
class EmptyFirmTest : public FirmTest {
protected:
    EmptyFirmTest() : FirmTest(TestFirm::Contents::Empty) {}
};

} // namespace orbelin::test
