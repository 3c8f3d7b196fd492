#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("ORBELIN_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    const QGuiApplication application(argc, argv);
    // The user's own files stay out of the tests: a profile folder of the run's own, whose printer list is kept empty.
    const QTemporaryDir profile;
    qputenv("USERPROFILE", QFile::encodeName(profile.path()));
    if (QFile printers(QDir(profile.path()).filePath("kivprinters.txt")); !printers.open(QIODevice::WriteOnly))
        return 1;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
