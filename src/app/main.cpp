#include "app/program.h"
#include "app/program_forms.h"
#include "ui/look.h"

#include <QApplication>
#include <QCommandLineParser>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orbelin");
    QApplication::setApplicationVersion(ORBELIN_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);
    orbelin::applyLook();

    QCommandLineParser parser;
    parser.setApplicationDescription("Orbelin: prices, documents, stock and accounting of a wholesaler.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home("home", "The program folder; without it, that of this program.", "FOLDER");
    const QCommandLineOption code("user-code", "Propose the user with these initials.", "CODE");
    parser.addOption(home);
    parser.addOption(code);
    parser.addPositionalArgument("dossier", "The dossier to open, without the dossier screen.", "[DOSSIER");
    parser.addPositionalArgument("user", "The user to propose at the login.", "[USER]]");
    parser.process(application);

    const QStringList positional = parser.positionalArguments();
    orbelin::Program program({.home = parser.value(home),
                              .dossier = positional.value(0),
                              .userName = positional.value(1),
                              .userCode = parser.value(code),
                              .registerForms = orbelin::registerProgramForms});
    return program.start();
}
