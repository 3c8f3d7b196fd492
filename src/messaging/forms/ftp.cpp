/*
 * Holds the two windows for file transfer: one that works through a list of jobs in a single
 * session, and one that only displays the progress of a single upload. The job window copies its
 * caller's data at opening and starts a timer; the tick then connects, lists the server's files,
 * runs the jobs in order and disconnects. A failed job does not stop those after it; the errors
 * are gathered and told together at the end. Both windows repaint themselves explicitly, since the
 * transfer keeps the event loop from doing so.
 */
#include "messaging/forms/register_forms.h"

#include "core/form_names.h"
#include "core/ftp_jobs.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "messaging/form_names.h"
#include "messaging/ftp_client.h"
#include "messaging/ftp_transfer.h"
#include "ui/controls.h"
#include "ui/form_timer.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace orbelin {
namespace {

/// "FTP - connection": logs on, shows the server's files, runs the jobs of its caller one after the other and closes.
class KivFtpExec : public KivForm {
public:
    explicit KivFtpExec(Context& ctx)
        : KivForm(ctx, {.caption = "FTP - connection", .modal = true, .loadproperties = false})
    {
        setContent(Column{
            Fields{{"FTP - site", display(m_server).named("ftpsite").width(40)},
                   {"User", display(m_user).named("user").width(40)},
                   {"Pasword", display(m_masked).named("pasword").width(40)}},
            m_filelist,
            Fields{{"Status", display(m_status).named("ftpstatus").width(60)}},
        });
    }

private:
    /// The run, one second after the form opened.
    void runJobs()
    {
        // Makes the timer fire once. The form can stay open after a failed log-on, and a timer
        // still running would start the whole run again.
        Timer1.disable();
        FtpClient client({.host = m_server,
                          .port = ftpport,
                          .user = m_user,
                          .password = m_password,
                          .plainLogin = ctx.sysvar.ftp_plainlogin},
                         &ctx.prompt);
        // A failed connection ends in one of three ways. When it was stopped, the reason stays in
        // the status line and the form remains open. An unknown server closes the form after the
        // message. A refused login or another error leaves it open with "Login failed".
        if (const FtpOutcome connected = client.connect(); !connected.ok()) {
            if (connected.stopped) {
                show(connected.error);
                return;
            }
            // The message box is skipped for a refused login. The error text is added only when
            // the server was found.
            if (!connected.loginRefused)
                Dsp_Message(ctx, "Kan geen verbinding maken met de server" +
                                     (connected.unknownServer ? QString() : "\n\n" + connected.error));
            if (connected.unknownServer) {
                show("Couldn't connect to " + m_server);
                release();
                return;
            }
            show("Login failed to " + m_server);
            return;
        }
        show("Logged on to " + m_server + ", retrieving files ...");
        QStringList failed;
        std::vector<ListedName> names;
        // The listing is for display only, so the jobs run whatever its outcome. A listing that
        // was cut short is added to the failures; after another kind of failure the list just
        // stays empty.
        if (const FtpOutcome listed = client.list(names); listed.ok()) {
            for (const ListedName& name : names)
                m_files.append(name.shown.trimmed());
        } else if (listed.listingCut) {
            failed << "Lijst van de server: " + listed.error;
        }
        m_filelist.requerylist();
        show({});

        for (const FtpJob& job : ftpjobs) {
            // "U" sends the source to the server; every other kind fetches it.
            const bool up = job.kind == "U";
            show((up ? "Uploading " : "Downloading ") + job.source + " ...");
            const FtpOutcome moved = up ? client.send(job.source, job.target) : client.fetch(job.source, job.target);
            if (!moved.ok())
                failed << QString("%1 %2: %3").arg(up ? "Upload van" : "Download van", job.source, moved.error);
        }
        client.disconnect();
        // Shows the most recent failure in the status line; the message that follows lists them
        // all, one per line.
        show(failed.isEmpty() ? QString() : failed.last());
        if (failed.isEmpty())
            Dsp_Message(ctx, "Bestandsoverdracht is voltooid. Vergeet niet de verbinding te verbreken.");
        else
            Dsp_Message(ctx,
                        "Bestandsoverdracht is beëindigd, maar niet alles is overgezet:\n" + failed.join('\n') +
                            "\n\nVergeet niet de verbinding te verbreken.",
                        MessageKind::Warning);
        release();
    }

    bool initvar() override
    {
        // Without a job list there is nothing to connect to, so the form refuses to start.
        const KivFtpJobs* jobs = parameters().get<KivFtpJobs>();
        if (!jobs)
            return false;
        ftpjobs = jobs->jobs;
        ftpjobcount = jobs->jobcount();
        m_server = jobs->userftp;
        m_user = jobs->username;
        m_password = jobs->userpw;
        ftpport = jobs->userport;
        // One asterisk for each character: a password of 8 characters shows as 8 asterisks.
        m_masked = QString(m_password.size(), '*');
        Timer1.enable();
        return true;
    }

    /// The run holds the program until it ends, so the status is painted at once.
    void show(const QString& status)
    {
        m_status = status;
        refreshform();
        repaint();
    }

    /// The caller's jobs, copied at opening.
    std::vector<FtpJob> ftpjobs;
    int ftpjobcount = 0;
    QString m_server;
    QString m_user;
    /// Held in memory only, never shown.
    QString m_password;
    QString m_masked;
    int ftpport = 21;
    QString m_status;
    QStringList m_files;
    Value m_chosen;
    // The choices are read from the file names at each requery, so the list has to be requeried
    // after names are added.
    KivList& m_filelist = make<KivList>(m_chosen, Choices([this](Context&) {
                                            std::vector<Choice> rows;
                                            for (const QString& name : m_files)
                                                rows.push_back({name, name});
                                            return rows;
                                        }))
                              .named("filelist")
                              .size(60, 10);
    // Declared last, so it is destroyed first and cannot tick on members that are already gone. It
    // stands still until the job data has been copied.
    KivTimer Timer1{ctx, 1000, [this] { runJobs(); }, this};
};

/// "FTP File transfer": what the transfer is doing, while it runs. It has no close box: it goes when the transfer ends.
class FtpTransferWindow : public QWidget {
public:
    explicit FtpTransferWindow(KivFtpTransfer& transfer)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setWindowTitle("FTP File transfer");
        setObjectName("kivftptransfer");
        auto* grid = new QGridLayout(this);
        int row = 0;
        // Each pair holds a caption and the address of a label member, through which the new label
        // is stored. The row number goes up only at the second widget, so caption and label share
        // a row.
        for (auto [caption, label] :
             {std::pair{"ftp server", &m_server}, {"Source", &m_source}, {"Destination", &m_target}}) {
            grid->addWidget(new QLabel(caption, this), row, 0);
            *label = new QLabel(this);
            (*label)->setMinimumWidth(360);
            grid->addWidget(*label, row++, 1);
        }
        m_server->setText(transfer.ftp_remotehost);
        // These callbacks keep a pointer to this window, so it must exist for as long as the
        // transfer may call them.
        transfer.showServer = [this](const QString& server) { set(m_server, server); };
        transfer.showFiles = [this](const QString& source, const QString& target) {
            set(m_source, source);
            set(m_target, target);
        };
        // The size has to be settled before centring. A 400 by 100 window on a free area of 1920
        // by 1080 from the origin moves to 959 - 199 = 760 and 539 - 49 = 490.
        adjustSize();
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
        repaint();
    }

private:
    void set(QLabel* label, const QString& text)
    {
        label->setText(text);
        label->repaint();
    }

    QLabel* m_server = nullptr;
    QLabel* m_source = nullptr;
    QLabel* m_target = nullptr;
};

} // namespace

void ftp_upload(Context& ctx, const QString& file, const QString& server, const QString& user, const QString& password,
                int port)
{
    // Owned here rather than in the callback, so the window stays up during the whole upload and
    // goes when this function returns.
    std::unique_ptr<FtpTransferWindow> window;
    ftp_upload(ctx, file, server, user, password, port,
               [&window](KivFtpTransfer& transfer) { window = std::make_unique<FtpTransferWindow>(transfer); });
}

void registerFtpForms(FormRegistry& forms)
{
    forms.add<KivFtpExec>(formNames::ftpconnect);
}

} // namespace orbelin
