/*
 * Carries an export from the collection to bytes or to files. RunExport handles the folder format
 * itself and sends the others through ExportBytes; both reach ExportText, where a walk over the
 * collection drives the writer for the format. Template and code page are applied to the finished
 * text, and the save comes last, so an earlier failure does not touch an existing file.
 */
#include "exchange/export_run.h"

#include "exchange/export_error.h"
#include "exchange/export_templates.h"
#include "exchange/export_walk.h"
#include "exchange/export_writer.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "store/my_bookmark.h"

#include <QDir>

namespace {

// Gives the position of a category, or throws for an unknown ID, a non-zero RootType or a deleted
// item. The sign is tested first because a negative position must not reach Items.
int CategoryPosition(const TMyBookmark& collection, qint32 id)
{
    const int position = collection.IndexOfID(id);
    if (position < 0 || collection.Items(position).RootType != 0 || collection.Items(position).Deleted)
        throw TExportError(QStringLiteral("No category has the ID ") + QString::number(id));
    return position;
}

// Room for the text of a run: every text field at most three bytes a UTF-16 unit, and the
// markup, indents and dates of the wordiest format.
qsizetype ExpectedExportSize(const TMyBookmark& collection)
{
    qsizetype units = 0;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& r = collection.Items(i);
        units += r.Title.size() + r.URL.size() + r.Note.size() + r.Keywords.size() + r.Login.size()
            + r.Password.size();
    }
    // Ten items with 1000 units of text reserve 4096 + 5120 + 3000 = 12216 bytes. Three per unit
    // also covers surrogate pairs, which take four bytes for two units.
    return 4096 + qsizetype(collection.Count()) * 512 + 3 * units;
}

// The generated text of a run in UTF-8: prologue, categories, epilogue.
QByteArray ExportText(const TMyBookmark& collection, const TExportRequest& request, const TExportContext& context)
{
    // Checked before anything is written.
    const std::optional<int> position =
        request.CategoryID ? std::optional<int>(CategoryPosition(collection, *request.CategoryID)) : std::nullopt;
    const std::unique_ptr<TExportWriter> writer = MakeExportWriter(request.Format, context);
    // RunExport drops the text of the folder format, so no room is reserved for it.
    TExportText out(request.Format == TExportFormat::InternetExplorer ? 0 : ExpectedExportSize(collection));
    TExportWalk walk(collection, *writer, out);
    walk.Progress = request.Progress;
    walk.Begin();
    if (position)
        walk.ExportCategory(*position, 0);
    else
        walk.ExportTopCategories();
    walk.End();
    return out.Take();
}

QString TemplatePath(const TExportRequest& request)
{
    return WithTrailingSlash(request.TemplatesFolder)
        + QString::fromLatin1(ExportFormatInfo(request.Format).TemplateFile);
}

} // namespace

QByteArray ExportBytes(const TMyBookmark& collection, const TExportRequest& request)
{
    const TExportFormatInfo& info = ExportFormatInfo(request.Format);
    // The template first: without it nothing is generated.
    const QString templateText = *info.TemplateFile ? LoadExportTemplate(TemplatePath(request)) : QString();
    QByteArray bytes = ExportText(collection, request, request.Context);
    // Netscape, MSN, Opera and XML are finished here. The web pages go on to be put into their
    // template, plain text and spreadsheet to be converted to the system code page.
    if (info.Utf8 && !*info.TemplateFile)
        return bytes;
    QString text = QString::fromUtf8(bytes);
    if (*info.TemplateFile)
        text = FillExportTemplate(templateText, text);
    return info.Utf8 ? text.toUtf8() : ToSystemCodePage(text);
}

QString RunExport(const TMyBookmark& collection, const TExportRequest& request)
{
    if (request.Format == TExportFormat::InternetExplorer) {
        const QString folder = WithTrailingSlash(request.Path);
        // Called only for its exception: an unknown ID must fail before the folder is made.
        if (request.CategoryID)
            CategoryPosition(collection, *request.CategoryID);
        if (!QDir().mkpath(folder))
            throw TExportError(FormatText(StateText("The file %s could not be written"), folder)
                               + QStringLiteral(": the folder cannot be made"));
        // The request is const, so the output folder is set in a copy, which lives until
        // ExportText has returned.
        TExportContext context = request.Context;
        context.OutputFolder = folder;
        ExportText(collection, request, context);
        return folder;
    }
    const QByteArray bytes = ExportBytes(collection, request);
    // Spreadsheet and XML contain the login passwords, so their files are readable by the owner
    // only.
    const TFileAccess access =
        ExportFormatInfo(request.Format).OwnerOnly ? TFileAccess::OwnerOnly : TFileAccess::Usual;
    try {
        SaveFileAtomically(request.Path, bytes, access);
    } catch (const TFileWriteError& error) {
        // Turned into TExportError so that callers meet one exception type, with path and reason
        // kept in the message.
        throw TExportError(FormatText(StateText("The file %s could not be written"), error.Path())
                           + QStringLiteral(": ") + error.Reason());
    }
    return request.Path;
}

int ExportCounterLimit(const TMyBookmark& collection)
{
    // Two steps per category, one per bookmark, and the hotlist's start of 12.
    return collection.Count() + collection.CategoryCount() + 12;
}
