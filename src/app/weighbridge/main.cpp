// A driver for the weighbridge classes, for developers: it runs them in the reference host on a dossier, as the
// weighing program of a weighbridge would.
//
//   orbelin-weighbridge serve DOSSIER [--files FOLDER] [--status FILE] [--indicator A=DEVICE[@SETTINGS]]...
//                                     [--badges DEVICE[@SETTINGS] --badge N=AA...]
//       A weighing server. It polls the indicators at addresses A on their serial ports and publishes their weights,
//       drives the badge bus with slave N at bus address AA, and obeys standard input, one command a line, answering
//       each with "ok": "weight A W", "status A TEXT [W]", "shutdown A", "register A N VALUE", "show A". Without
//       --files it publishes in the dossier's tables; --status names the weight status file.
//   orbelin-weighbridge cycle DOSSIER
//       The table-driven weighing cycle of the dossier, with its history.
//   orbelin-weighbridge ticket DOSSIER NUMBER [--printer NAME | --folder FOLDER] [--tray N] [--copies N] [--pdf FILE]
//       Prints the ticket of weighing NUMBER with the dossier's layout "weegticket": on the PC's printer NAME (its
//       default printer unless named), as PDF files into FOLDER through the folder printer, or into the PDF file FILE.

#include "core/appl.h"
#include "core/dossier.h"
#include "core/sysvar.h"
#include "devices/badge_bus.h"
#include "devices/communication_centre.h"
#include "devices/forms/cycle_threads_form.h"
#include "devices/reference_host.h"
#include "devices/ticket_print.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "platform/report/forms/preview.h"
#include "schema/weeg.h"
#include "setup/setup_session.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <iostream>

#include <unistd.h>

namespace orbelin {
namespace {

/// The values of every `--name VALUE` among the options.
QStringList valuesOf(const QStringList& options, const QString& name)
{
    QStringList values;
    for (qsizetype i = 0; i + 1 < options.size(); ++i)
        if (options[i] == name)
            values << options[i + 1];
    return values;
}

/// "DEVICE" or "DEVICE@9600,n,8,1"; a wrong line setting ends the program with its reason.
std::unique_ptr<DeviceLink> serialLink(const QString& text)
{
    const QString device = text.section('@', 0, 0);
    const QString settingsText = text.section('@', 1);
    QString error;
    const std::optional<LineSettings> settings =
        settingsText.isEmpty() ? LineSettings{} : LineSettings::parse(settingsText, &error);
    if (!settings)
        throw std::runtime_error(error.toStdString());
    return serialDeviceLink(device, *settings);
}

/// One command of standard input; false for a command that the server does not know.
bool obey(Weighbridge& bridge, const QString& line)
{
    KivWeegNetwerk& network = bridge.Network;
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    const QString command = words.value(0);
    const int address = words.value(1).toInt();
    const auto number = [&](int index) { return Decimal::parse(words.value(index)).value_or(Decimal(0)); };
    if (command == "weight")
        network.writeweight(address, number(2));
    else if (command == "status")
        network.writestatus(address, words.value(2),
                            words.size() > 3 ? std::optional<Decimal>(number(3)) : std::nullopt);
    else if (command == "shutdown")
        network.shutdown(address);
    else if (command == "register")
        network.writeregister(address, words.value(2).toInt(), words.value(3).toInt());
    else if (command == "show" && address >= 1 && address <= KivGseCom::addresses)
        std::cout << bridge.GSE.Weight[address].weight.toString().toStdString() << ' '
                  << bridge.GSE.Weight[address].status.toStdString() << '\n';
    else
        return false;
    return true;
}

int serve(Context& ctx, const QStringList& options)
{
    ctx.sysvar.__weegnetwerk_type = 2;
    if (const QStringList files = valuesOf(options, "--files"); !files.isEmpty()) {
        ctx.sysvar.weegnetwerk_weegbestand = true;
        ctx.sysvar.__weegnetwerk_weegbestand_path = files.last();
    }
    if (const QStringList status = valuesOf(options, "--status"); !status.isEmpty())
        ctx.appl.file_weeg_gewicht_status = status.last();

    ReferenceHost host;
    Weighbridge bridge(ctx, host);
    CommunicationCentre centre(bridge);
    for (const QString& indicator : valuesOf(options, "--indicator")) {
        const int address = indicator.section('=', 0, 0).toInt();
        centre.attach(address, static_cast<quint8>(address), serialLink(indicator.section('=', 1)));
    }
    for (const QString& badge : valuesOf(options, "--badge")) {
        const int slave = badge.section('=', 0, 0).toInt();
        if (slave >= 1 && slave <= KivBadgeCom::slaves)
            host.tBadge[slave] = badge.section('=', 1);
    }
    std::unique_ptr<BadgeBus> bus;
    if (const QStringList badges = valuesOf(options, "--badges"); !badges.isEmpty())
        bus = std::make_unique<BadgeBus>(bridge, serialLink(badges.last()));
    if (!valuesOf(options, "--indicator").isEmpty())
        centre.start();
    if (bus)
        bus->start();
    for (int m = 0; m < bridge.GSE.messagecount; ++m)
        std::cerr << bridge.GSE.Messages[m].text.toStdString() << '\n';

    // Standard input is read on the event loop, beside the devices.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, count);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line == "quit") {
                QCoreApplication::quit();
                return;
            }
            std::cout << (obey(bridge, line) ? "ok" : "unknown command") << std::endl;
        }
    });
    return QCoreApplication::exec();
}

int cycle(Context& ctx)
{
    CycleThreadsForm form;
    KivWeighCyclus cycle(ctx, form);
    QWidget window;
    window.setWindowTitle("Weegcyclus");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&form);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(11, 0, 11, 11);
    auto* thread = new QPushButton("Nieuwe draad");
    auto* next = new QPushButton("Volgende stap van draad 1");
    buttons->addStretch();
    buttons->addWidget(thread);
    buttons->addWidget(next);
    layout->addLayout(buttons);
    QObject::connect(thread, &QPushButton::clicked, [&] { cycle.startthread(); });
    QObject::connect(next, &QPushButton::clicked, [&] { cycle.nextthread(1); });
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}

int ticket(Context& ctx, const QStringList& words)
{
    const QStringList options = words.mid(1);
    const auto option = [&](const QString& name, const QString& otherwise = {}) {
        const QStringList values = valuesOf(options, name);
        return values.isEmpty() ? otherwise : values.last();
    };
    const std::optional<db::Row> weighing = ctx.db.find(weeg::tag::nr, {words.value(0)});
    if (!weighing) {
        std::cerr << "orbelin-weighbridge: no weighing " << words.value(0).toStdString() << '\n';
        return 1;
    }
    const QString folder = option("--folder");
    const report::Printers printers(folder);
    const QString printer =
        folder.isEmpty() ? option("--printer", printers.defaultName()) : report::Printers::folderPrinter;
    const int tray = option("--tray", "0").toInt();

    ReferenceHost host;
    host.ticketMaker = [&](const QString& layout, const QString&, const QString&, QString& port, Value& initialisation,
                           QString&, const QString&, const db::Row&) {
        port = printer;
        initialisation = Decimal(tray);
        return layout;
    };
    Weighbridge bridge(ctx, host);
    EngineTicketReports reports(ctx.appl.progdir, printers);
    reports.showPreview = [](const report::Job& job) { (void)report::showPreview(job, nullptr); };
    KivPrtCom prt(bridge, reports);
    prt.current = weighing;
    const bool printed =
        prt.printticket("weegticket", "P", "1", option("--copies", "1").toInt(), "weeg", {}, 0, option("--pdf"));
    std::cout << (printed ? "printed" : "not printed") << '\n';
    return printed ? 0 : 1;
}

} // namespace
} // namespace orbelin

int main(int argc, char** argv)
{
    using namespace orbelin;
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    const QStringList words = QApplication::arguments().mid(1);
    if (words.size() < 2 || (words[0] != "serve" && words[0] != "cycle" && words[0] != "ticket") ||
        (words[0] == "ticket" && words.size() < 3)) {
        std::cerr << "Usage: orbelin-weighbridge serve DOSSIER [--files FOLDER] [--status FILE]\n"
                     "                           [--indicator A=DEVICE[@9600,n,8,1]]... [--badges DEVICE[@SETTINGS]]\n"
                     "                           [--badge N=AA]...\n"
                     "       orbelin-weighbridge cycle DOSSIER\n"
                     "       orbelin-weighbridge ticket DOSSIER NUMBER [--printer NAME | --folder FOLDER] [--tray N]\n"
                     "                           [--copies N] [--pdf FILE]\n"
                     "A server obeys standard input: weight A W, status A TEXT [W], shutdown A, register A N VALUE,\n"
                     "show A, quit.\n";
        return 2;
    }
    try {
        SetupSession session{Dossier(words[1]), Clock()};
        Context& ctx = session.context();
        if (words[0] == "ticket")
            return ticket(ctx, words.mid(2));
        return words[0] == "serve" ? serve(ctx, words.mid(2)) : cycle(ctx);
    } catch (const std::exception& error) {
        std::cerr << "orbelin-weighbridge: " << error.what() << '\n';
        return 1;
    }
}
