#include "cli/cli_app.h"

#include "cli/fetch_command.h"
#include "cli/json_writer.h"
#include "platform/code_page.h"
#include "store/database_key.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

const char* const kUsage = "usage: linkhoard-cli dump FILE | resave IN OUT | stats FILE  [--key KEY] | fetch URL";
constexpr int kMaxKeyBytes = 128;

QString DateText(TDateTime value)
{
    return DateTimeToQt(value).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QByteArray RecordLine(const TMyBookmarkItem& r)
{
    TJsonWriter json;
    json.Number("BMID", r.ID)
        .Number("TYPE", r.RootType)
        .Number("ROOT", r.RootID)
        .Flag("DELIT", r.Deleted)
        .Text("CREATE", DateText(r.Created))
        .Text("VISITED", DateText(r.Visited))
        .Text("VISDAGO", DateText(r.VisitedAgo))
        .Text("MODIFIED", DateText(r.Modified))
        .Text("TITLE", r.Title)
        .Text("URL", r.URL)
        .Text("MOTE", r.Note)
        .Text("KEYS", r.Keywords)
        .Text("LOGIN", r.Login)
        .Text("PASSWORD", r.Password)
        .Text("ICON", r.IconFile)
        .Text("BROWSER", r.Browser)
        .Text("HKEY", r.Hotkey)
        .Number("RATING", r.Rating)
        .Number("VISITS", r.Visits)
        .Number("STATUS", r.SiteStatus)
        .Text("BLST", r.vsStyle)
        .Number("BMCL", r.vsColor)
        .Flag("CANOPEN", r.CanOpen)
        .Flag("HOTSITE", r.HotSite)
        .Flag("USEPROXY", r.UseProxy)
        .Text("DESCRIPTION", r.Description)
        .Number("SRCSIZE", r.Size)
        .Number("SAGSIZE", r.SizeAgo);
    return json.Line();
}

QString StatusMessage(TLoadStatus status)
{
    switch (status) {
    case TLoadStatus::NoFile:
        return QStringLiteral("no such database file");
    case TLoadStatus::BadKey:
        return QStringLiteral("wrong database key, or not a database file");
    case TLoadStatus::BadMac:
        return QStringLiteral("the file is damaged (authentication failed)");
    case TLoadStatus::NotUtf8:
        return QStringLiteral("the decrypted text is not UTF-8");
    case TLoadStatus::TooShort:
        return QStringLiteral("the file is too short to be a database");
    case TLoadStatus::Unreadable:
        return QStringLiteral("the file cannot be read");
    case TLoadStatus::Loaded:
        break;
    }
    return QString();
}

} // namespace

TCliApp::TCliApp(std::FILE* out, std::FILE* err)
    : m_out(out)
    , m_err(err)
{
}

void TCliApp::Error(const QString& message)
{
    std::fprintf(m_err, "linkhoard-cli: %s\n", message.toLocal8Bit().constData());
}

int TCliApp::UsageError(const QString& message)
{
    Error(message + QStringLiteral(" (") + QLatin1String(kUsage) + QStringLiteral(")"));
    return 2;
}

int TCliApp::Run(const QStringList& arguments)
{
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("fetch")) {
        QTextStream out(m_out);
        QTextStream err(m_err);
        return RunFetchCommand(arguments.mid(1), out, err);
    }
    QStringList positional;
    QString key = QString::fromLatin1(kDefaultDatabaseKey);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--key")) {
            if (i + 1 >= arguments.size())
                return UsageError(QStringLiteral("--key needs a value"));
            key = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--key="))) {
            key = argument.mid(6);
        } else if (argument.startsWith(QLatin1String("--"))) {
            return UsageError(QStringLiteral("unknown option %1").arg(argument));
        } else {
            positional.append(argument);
        }
    }
    if (ToSystemCodePage(key).size() > kMaxKeyBytes)
        return UsageError(QStringLiteral("the key is longer than %1 bytes").arg(kMaxKeyBytes));
    if (positional.isEmpty())
        return UsageError(QStringLiteral("no command"));

    const QString command = positional.takeFirst();
    if (command == QLatin1String("dump") && positional.size() == 1)
        return Dump(positional[0], key);
    if (command == QLatin1String("stats") && positional.size() == 1)
        return Stats(positional[0], key);
    if (command == QLatin1String("resave") && positional.size() == 2)
        return Resave(positional[0], positional[1], key);
    if (command != QLatin1String("dump") && command != QLatin1String("stats")
        && command != QLatin1String("resave"))
        return UsageError(QStringLiteral("unknown command %1").arg(command));
    return UsageError(QStringLiteral("wrong number of arguments for %1").arg(command));
}

int TCliApp::Dump(const QString& path, const QString& key)
{
    TMyBookmark bookmarks;
    TMyBookmark::THeaderLines header;
    const TLoadStatus status = bookmarks.LoadFromFile(path, key, &header);
    const QByteArray first = TJsonWriter()
                                 .Text("status", QString::fromLatin1(LoadStatusName(status)))
                                 .Text("password", bookmarks.CollectionPassword)
                                 .Text("version", header.Version)
                                 .Text("path", header.AppFile)
                                 .Number("records", bookmarks.Count())
                                 .Line();
    std::fwrite(first.constData(), 1, size_t(first.size()), m_out);
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const QByteArray line = RecordLine(bookmarks.Items(i));
        std::fwrite(line.constData(), 1, size_t(line.size()), m_out);
    }
    if (std::fflush(m_out) != 0) {
        Error(QStringLiteral("cannot write the output"));
        return 1;
    }
    if (status != TLoadStatus::Loaded) {
        Error(path + QStringLiteral(": ") + StatusMessage(status));
        return 1;
    }
    return 0;
}

int TCliApp::Resave(const QString& in, const QString& out, const QString& key)
{
    TMyBookmark bookmarks;
    const TLoadStatus status = bookmarks.LoadFromFile(in, key);
    if (status != TLoadStatus::Loaded) {
        Error(in + QStringLiteral(": ") + StatusMessage(status) + QStringLiteral("; nothing written"));
        return 1;
    }
    try {
        bookmarks.SaveToFile(out, key, QFileInfo(out).absoluteFilePath());
    } catch (const TStoreError& error) {
        Error(error.Message());
        return 1;
    }
    return 0;
}

int TCliApp::Stats(const QString& path, const QString& key)
{
    TMyBookmark bookmarks;
    const TLoadStatus status = bookmarks.LoadFromFile(path, key);
    if (status != TLoadStatus::Loaded) {
        Error(path + QStringLiteral(": ") + StatusMessage(status));
        return 1;
    }
    std::fprintf(m_out, "Folders : %d, Bookmarks : %d, Marked Bookmarks : %d\n",
                 bookmarks.CategoryCount(), bookmarks.BookmarkCount(), bookmarks.MarkCount());
    return std::fflush(m_out) == 0 ? 0 : 1;
}
