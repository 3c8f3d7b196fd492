#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gmock/gmock.h>

namespace {

/// The screen without a display is as large as the smallest of the firm's PCs, so that windows open at the size a
/// clerk sees and one that is too large shows as such.
void useFirmScreen(QTemporaryFile& config)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!config.open())
        return;
    config.write(R"({"screens": [{"name": "firm", "x": 0, "y": 0, "width": 1366, "height": 768,
                                  "logicalDpiX": 96, "logicalDpiY": 96}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryFile screenConfig;
    if (!qEnvironmentVariableIsSet("ORBELIN_TEST_DISPLAY"))
        useFirmScreen(screenConfig);
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    const QApplication application(argc, argv);
    // The user's own files stay out of the tests: a profile folder of the run's own, whose printer list is kept empty.
    const QTemporaryDir profile;
    qputenv("USERPROFILE", QFile::encodeName(profile.path()));
    if (QFile printers(QDir(profile.path()).filePath("kivprinters.txt")); !printers.open(QIODevice::WriteOnly))
        return 1;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
