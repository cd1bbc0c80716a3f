/*
 * Loads a page template from disk, fills its placeholders with generated markup and puts shipped
 * templates in place. Loading gives the whole decoded text or throws TExportError. Filling works
 * on a copy, so one loaded template can be filled again.
 */
#include "exchange/export_templates.h"

#include "exchange/export_error.h"
#include "platform/code_page.h"
#include "platform/shipped_files.h"
#include "settings/my_strings.h"
#include "settings/product_info.h"

#include <QFile>

QString LoadExportTemplate(const QString& path)
{
    QFile file(path);
    // A lambda, so that errorString() is read at the moment of failure and describes the step that
    // failed, open or read.
    const auto fail = [&] {
        return TExportError(FormatText(StateText("The template %s was not found"), path) + QStringLiteral(": ")
                            + file.errorString());
    };
    if (!file.open(QIODevice::ReadOnly))
        throw fail();
    const QByteArray bytes = file.readAll();
    // readAll() also returns the bytes it got before an error, so only this test tells a cut-off
    // template from a whole one.
    if (file.error() != QFileDevice::NoError)
        throw fail();
    return FromSystemCodePage(bytes);
}

QString FillExportTemplate(const QString& templateText, const QString& exportLines)
{
    QString page = templateText;
    page.replace(QLatin1String("{%EXPORTLINES%}"), exportLines);
    page.replace(QLatin1String("{%EXPORTINFO%}"), ProductLineWithHomePage());
    page.replace(QLatin1String("{%TITLE%}"), QLatin1String(kExportPageTitle));
    return page;
}

QStringList InstallShippedTemplates(const QString& shippedFolder, const QString& tmpFolder)
{
    return InstallMissingFiles(shippedFolder, tmpFolder, {QStringLiteral("*.htm")});
}
