/*
 * Lists the printers that CUPS knows, describes one of them and hands it a finished PDF.
 * `printerInfo` and `submit` each look the printer up afresh in a `Destination`, which owns the
 * queue and its abilities until the call ends. The tray numbers given out there are the ones that
 * `mediaOption` later looks up, so both go through `sources`. A submission keeps a fixed order:
 * create the job, start its document, write, finish; when a later step fails, the job is
 * cancelled.
 */
#include "platform/report/cups_queue.h"

#include <cups/cups.h>

#include <span>

namespace orbelin::report::cups {
namespace {

// Added to a keyword's place in the printer's list when it has no common number: at index 2 it
// becomes 258, clear of the numbers in `common`.
constexpr int firstOwnTray = 256;
/// CUPS measures paper in these.
constexpr double hundredthsPerMillimetre = 100;

class Destinations {
public:
    Destinations() : m_count(cupsGetDests2(CUPS_HTTP_DEFAULT, &m_first)) {}
    Destinations(const Destinations&) = delete;
    ~Destinations() { cupsFreeDests(m_count, m_first); }

    std::span<cups_dest_t> all() const { return {m_first, size_t(m_count)}; }

private:
    // Must stay declared before `m_count`: the call that yields the count also writes the array's
    // address here, and a later initialisation to null would wipe it out.
    cups_dest_t* m_first = nullptr;
    int m_count;
};

class Options {
public:
    Options() = default;
    Options(const Options&) = delete;
    ~Options() { cupsFreeOptions(count, list); }

    void set(const QString& name, const QString& value)
    {
        // CUPS copies both strings, so the temporaries may go. It may move the array, which is why
        // `list` goes in by address and the new count is kept.
        count = cupsAddOption(qUtf8Printable(name), qUtf8Printable(value), count, &list);
    }

    int count = 0;
    cups_option_t* list = nullptr;
};

/// One printer, with what it says that it can do.
class Destination {
public:
    explicit Destination(const QString& name)
        : m_queue(cupsGetNamedDest(CUPS_HTTP_DEFAULT, qUtf8Printable(name), nullptr)),
          m_abilities(m_queue ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_queue) : nullptr)
    {
    }
    Destination(const Destination&) = delete;
    ~Destination()
    {
        cupsFreeDestInfo(m_abilities);
        cupsFreeDests(m_queue ? 1 : 0, m_queue);
    }

    // To be checked first: the other methods use `m_queue` without looking whether it is null.
    bool exists() const { return m_queue && m_abilities; }
    const char* name() const { return m_queue->name; }
    QString device() const { return cupsGetOption("device-uri", m_queue->num_options, m_queue->options); }

    std::optional<QSizeF> defaultPaper() const
    {
        cups_size_t size{};
        if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, m_queue, m_abilities, 0, &size))
            return std::nullopt;
        // A4 comes as 21000 by 29700 and leaves as 210 by 297.
        return QSizeF(size.width, size.length) / hundredthsPerMillimetre;
    }

    /// The keywords of its paper sources, by tray number.
    QMap<int, QString> sources() const
    {
        static const QHash<QString, int> common = {{"top", 1},      {"tray-1", 1}, {"main", 1},           {"bottom", 2},
                                                   {"tray-2", 2},   {"middle", 3}, {"tray-3", 3},         {"manual", 4},
                                                   {"envelope", 5}, {"auto", 7},   {"large-capacity", 11}};
        QMap<int, QString> sources;
        ipp_attribute_t* keywords = cupsFindDestSupported(CUPS_HTTP_DEFAULT, m_queue, m_abilities, CUPS_MEDIA_SOURCE);
        for (int index = 0; index < ippGetCount(keywords); ++index) {
            const QString keyword = ippGetString(keywords, index, nullptr);
            // Two keywords may share a number. The first gets it, the next its own: "top" at index
            // 0 becomes 1, and "tray-1" at index 1 becomes 257.
            const bool isCommon = common.contains(keyword) && !sources.contains(common[keyword]);
            sources.insert(isCommon ? common[keyword] : firstOwnTray + index, keyword);
        }
        return sources;
    }

private:
    cups_dest_t* m_queue;
    cups_dinfo_t* m_abilities;
};

QString trayName(const QString& keyword)
{
    static const QHash<QString, QString> names = {{"top", "Bovenste"},        {"bottom", "Onderste"},
                                                  {"middle", "Middelste"},    {"manual", "Manuele lade"},
                                                  {"envelope", "Enveloppes"}, {"auto", "Auto select"},
                                                  {"main", "Hoofdlade"},      {"large-capacity", "Grote hoeveelheid"}};
    // "tray-3" becomes "Lade 3"; a keyword without that prefix or a name here is shown as it is.
    return names.value(keyword, QString(keyword).replace("tray-", "Lade "));
}

/// Paper and tray, as one collection.
QString mediaOption(const Destination& printer, QSizeF paper, const PrinterSetup& setup)
{
    const QString source = printer.sources().value(setup.tray);
    // With neither a size nor a known tray to ask for, the option is left out altogether.
    if (!setup.askPaperSize && source.isEmpty())
        return {};
    // A sheet goes in upright and the queue turns the page; a label on a roll may well be wider than high.
    constexpr double smallestSheet = 148;
    // 297 by 210 is turned to 210 by 297, but a label of 100 by 50 stays as it is.
    const QSizeF upright =
        paper.width() > paper.height() && paper.height() >= smallestSheet ? paper.transposed() : paper;
    const QSize size =
        ((setup.askPaperSize ? upright : printer.defaultPaper().value_or(upright)) * hundredthsPerMillimetre).toSize();
    const QString media = QString("media-size={x-dimension=%1 y-dimension=%2}").arg(size.width()).arg(size.height());
    // A4 from the second tray gives {media-size={x-dimension=21000 y-dimension=29700}
    // media-source=tray-2}.
    return '{' + media + (source.isEmpty() ? QString() : " media-source=" + source) + '}';
}

bool sendDocument(const char* printer, int job, const QByteArray& pdf)
{
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer, job, "document.pdf", CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return false;
    const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // The document is finished even when writing failed, to close the request on the shared
    // connection; hence `written` is tested last.
    return cupsFinishDocument(CUPS_HTTP_DEFAULT, printer) < IPP_STATUS_REDIRECTION_OTHER_SITE && written;
}

} // namespace

QStringList printerNames()
{
    const Destinations destinations;
    QStringList names;
    for (const cups_dest_t& destination : destinations.all()) {
        // An instance is a saved set of options for a queue that is listed already.
        if (!destination.instance)
            names.insert(destination.is_default ? 0 : names.size(), destination.name);
    }
    return names;
}

std::optional<PrinterInfo> printerInfo(const QString& name)
{
    const Destination printer(name);
    if (!printer.exists())
        return std::nullopt;
    PrinterInfo info{.name = printer.name(), .port = printer.device()};
    info.paper = printer.defaultPaper().value_or(info.paper);
    const QMap<int, QString> sources = printer.sources();
    for (const auto& [number, keyword] : sources.asKeyValueRange())
        info.trays.push_back({number, trayName(keyword)});
    info.defaultTray = sources.key("auto", 0);
    return info;
}

void submit(const QByteArray& pdf, const QString& title, QSizeF paper, const PrinterSetup& setup)
{
    const Destination printer(setup.printer);
    if (!printer.exists())
        throw Error(QString("De printer %1 is niet beschikbaar.").arg(setup.printer));

    Options options;
    for (const auto& [name, value] : setup.options.asKeyValueRange())
        options.set(name, value);
    // Set after the printer's own options, so that the job's copies replace a value given there
    // under the same name.
    options.set(CUPS_COPIES, QString::number(std::max(setup.copies, 1)));
    if (const QString media = mediaOption(printer, paper, setup); !media.isEmpty())
        options.set("media-col", media);

    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, printer.name(), qUtf8Printable(title), options.count, options.list);
    if (job != 0 && sendDocument(printer.name(), job, pdf))
        return;
    // Read before the cancelling, which would put its own result in place of the reason.
    const QString reason = cupsLastErrorString();
    if (job != 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name(), job, 0);
    throw Error(QString("De printer %1 heeft de afdruk niet aangenomen: %2").arg(setup.printer, reason));
}

} // namespace orbelin::report::cups
