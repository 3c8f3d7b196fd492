// A driver for the weighbridge classes, for developers: it runs them in the reference host on a dossier, as the
// weighing program of a weighbridge would.
//
//   orbelin-weighbridge serve DOSSIER [--files FOLDER] [--status FILE]
//       A weighing server that publishes what standard input tells it, one command a line, and answers each with
//       "ok": "weight A W", "status A TEXT [W]", "shutdown A", "register A N VALUE". Without --files it publishes
//       in the dossier's tables; --status names the weight status file.
//   orbelin-weighbridge cycle DOSSIER
//       The table-driven weighing cycle of the dossier, with its history.

#include "core/appl.h"
#include "core/dossier.h"
#include "core/sysvar.h"
#include "devices/forms/cycle_threads_form.h"
#include "devices/reference_host.h"
#include "devices/weighbridge.h"
#include "setup/setup_session.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>
#include <string>

namespace orbelin {
namespace {

int serve(Context& ctx, const QStringList& options)
{
    ctx.sysvar.__weegnetwerk_type = 2;
    const qsizetype files = options.indexOf("--files");
    if (files >= 0) {
        ctx.sysvar.weegnetwerk_weegbestand = true;
        ctx.sysvar.__weegnetwerk_weegbestand_path = options.value(files + 1);
    }
    const qsizetype status = options.indexOf("--status");
    if (status >= 0)
        ctx.appl.file_weeg_gewicht_status = options.value(status + 1);

    ReferenceHost host;
    Weighbridge bridge(ctx, host);
    KivWeegNetwerk& network = bridge.Network;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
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
        else if (command == "quit")
            break;
        else {
            std::cout << "unknown command" << std::endl;
            continue;
        }
        std::cout << "ok" << std::endl;
    }
    return 0;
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

} // namespace
} // namespace orbelin

int main(int argc, char** argv)
{
    using namespace orbelin;
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    const QStringList words = QApplication::arguments().mid(1);
    if (words.size() < 2 || (words[0] != "serve" && words[0] != "cycle")) {
        std::cerr << "Usage: orbelin-weighbridge serve|cycle DOSSIER [--files FOLDER] [--status FILE]\n";
        return 2;
    }
    try {
        SetupSession session{Dossier(words[1]), Clock()};
        Context& ctx = session.context();
        return words[0] == "serve" ? serve(ctx, words.mid(2)) : cycle(ctx);
    } catch (const std::exception& error) {
        std::cerr << "orbelin-weighbridge: " << error.what() << '\n';
        return 1;
    }
}
