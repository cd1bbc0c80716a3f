#include "mainwindow/main_startup.h"

#include "dialogs/modal_windows.h"
#include "exchange/export_templates.h"
#include "mainwindow/browser_import_offer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/startup_probe.h"
#include "platform/app_message_server.h"
#include "platform/app_paths.h"
#include "platform/instance_lock.h"
#include "platform/private_copies.h"
#include "platform/signal_watcher.h"
#include "settings/language_files.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/apply_options.h"
#include "store/my_bookmark.h"
#include "system/handover_file.h"
#include "system/handover_install.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QTimer>

namespace {

// A database other than the one the settings named, or one made anew, is worth a word.
void tellDatabaseChoice(TfrmMain& form, const QString& named, const TDatabaseChoice& choice)
{
    using TOutcome = TDatabaseChoice::TOutcome;
    const bool namedByUser = !named.trimmed().isEmpty() && named != Options().AppFolder + "default.dat";
    if (!namedByUser && choice.outcome != TOutcome::NoneWritten)
        return;
    QString text;
    switch (choice.outcome) {
    case TOutcome::Existing:
        return;
    case TOutcome::MadeNamed:
        form.ShowNotice(StateText("Information"),
                        FormatText(StateText("The database file %s was not found; a new empty one was made"), named),
                        10);
        return;
    case TOutcome::FellBack:
        text = FormatText(StateText("The database file %s cannot be used; the default one is open"), named);
        break;
    case TOutcome::NoneWritten:
        text = FormatText(StateText("The database file %s cannot be made"), choice.path);
        break;
    }
    form.ShowNotice(StateText("Error"), text + QStringLiteral(" (") + choice.reason + QStringLiteral(")"), 10);
}

} // namespace

TLinkhoardApp::TLinkhoardApp(QStringList arguments, QObject* parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
{
}

TLinkhoardApp::~TLinkhoardApp()
{
    // The window goes before the lock: the lock marks the instance for its whole life.
    m_form.reset();
}

bool TLinkhoardApp::IsAddArgument(const QStringList& arguments)
{
    return arguments.size() > 1
        && arguments.at(1).trimmed().compare(QLatin1String("-ADD"), Qt::CaseInsensitive) == 0;
}

bool TLinkhoardApp::Start()
{
    QElapsedTimer clock;
    clock.start();
    // The application title names the message window and the task-bar entry.
    QApplication::setApplicationName(QString::fromLatin1(MessageServerName));
    // Ties the windows to the installed desktop entry (its icon, the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(LINKHOARD_DESKTOP_ENTRY_ID));
    // The program's folders, then the settings file.
    InitOptions();
    const QScreen* screen = QGuiApplication::primaryScreen();
    LoadOptions(screen ? screen->availableGeometry() : DefaultWorkArea());
    // A second instance ends here, before it reads anything more, when only one may run.
    if (Options().OnlyOneInstanse) {
        m_lock = std::make_unique<TInstanceLock>(QString::fromLatin1(InstanceLockName));
        if (!m_lock->tryAcquire())
            return false;
    }
    // Language texts; the shipped files are put into the language folder first, so that
    // a first start can already offer and read them.
    InstallShippedLanguages(ShippedResourceFolder(QStringLiteral("languages")), Options().lngFolder);
    // The web-page exports need their templates from the first start on.
    InstallShippedTemplates(ShippedResourceFolder(QStringLiteral("templates")), Options().tmpFolder);
    // Copies of browser files an earlier run left when it was ended mid-read.
    RemoveDeadPrivateCopies();
    LoadLanguage();
    // The main window, and the message window the launcher talks to.
    m_form = std::make_unique<TfrmMain>();
    m_server = new TAppMessageServer(this);
    m_server->Listen(QString::fromLatin1(MessageServerName));
    m_form->RegisterMessageServer(m_server);
    m_signals = new TSignalWatcher(this);
    if (m_signals->Install())
        connect(m_signals, &TSignalWatcher::terminationRequested, this, &TLinkhoardApp::RequestTermination);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The desktop session ends: nobody is there to answer questions.
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { RequestTermination(); });
    }
    // The collection and the database. The file is settled before the load (a missing
    // one made, or the default one taken), so the collection is always that of the file
    // in the caption.
    const QString named = Options().AppFile;
    const TDatabaseChoice choice = EnsureDatabaseFile();
    m_form->SetCollection(std::make_unique<TMyBookmark>());
    QCoreApplication::processEvents();
    m_form->Collection()->Changed = false;
    m_form->LoadDatabase(Options().AppFile);
    m_form->OfferRecovery();
    QCoreApplication::processEvents();
    // The layout and options the settings ask for.
    ApplyOptions(*m_form);
    // The tray menu; the window shows unless it starts hidden. Without any tray the
    // hidden start would leave nothing to click, so the window then starts minimised.
    m_form->InstallTray();
    m_form->StartClipboardMonitor();
    // The tree (behind the password gate), the status and the caption.
    m_form->FillCategoryTree();
    m_form->UpdateStatusAndCaption();
    m_form->UpdateStatusPanels();
    if (!Options().StartPrgMin)
        m_form->show();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        m_form->showMinimized();
    tellDatabaseChoice(*m_form, named, choice);
    // What browsers need to hand pages over: the page script, its menu key, the link handler.
    InstallBrowserHandOver(Options().AppDataFolder, Options().ExeName);
    Options().HandOverFile = HandOverFilePath(Options().AppDataFolder);
    m_form->BrowserImportOffer->OfferWhenEmpty();
    // "-add" hands the waiting page to this program once its loop runs.
    if (IsAddArgument(m_arguments))
        m_server->PostMessage(TAppMessageServer::MsgAddPage);
    m_startMs = clock.elapsed();
    return true;
}

void TLinkhoardApp::RequestTermination()
{
    m_terminating = true;
    // The boxes return (as cancelled) to the code that opened them; the close itself waits
    // until that code has run to its end, or for the message loop when start-up is still
    // on its way. With nothing open it happens at once (the session may not wait).
    if (CloseModalWindows() == 0 && !QApplication::activeModalWidget()) {
        finishTermination();
        return;
    }
    QTimer::singleShot(0, this, &TLinkhoardApp::finishTermination);
}

void TLinkhoardApp::finishTermination()
{
    if (!m_running || !m_form)
        return; // Exec() comes back here
    if (CloseModalWindows() > 0 || QApplication::activeModalWidget()) {
        // Something opened another box meanwhile.
        QTimer::singleShot(20, this, &TLinkhoardApp::finishTermination);
        return;
    }
    m_form->CloseUnattended();
}

int TLinkhoardApp::Exec()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // exit() rather than quit(): it also ends any loop still nested in the one of exec().
    connect(m_form.get(), &TfrmMain::formClosed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    m_running = true;
    if (m_terminating)
        QTimer::singleShot(0, this, &TLinkhoardApp::finishTermination);
    // Quitting by other ways (the session's end) still saves as at exit.
    connect(qApp, &QCoreApplication::aboutToQuit, m_form.get(), &TfrmMain::CloseUnattended);
    if (qEnvironmentVariableIsSet("LINKHOARD_REPORT_READY")) {
        // Start-up measurements: the window is ready once the loop has shown it.
        QTimer::singleShot(0, this, [this] {
            QTextStream(stdout) << "ready " << m_startMs << " ms" << Qt::endl;
        });
        new TStartupProbe(m_form.get(), this);
    }
    return QApplication::exec();
}

int RunLinkhoard(int argc, char** argv)
{
    QApplication app(argc, argv);
    TLinkhoardApp program(QApplication::arguments());
    if (!program.Start())
        return 0;
    return program.Exec();
}
