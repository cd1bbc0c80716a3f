/*
 * Shows a page that previews a favorites folder and hands its tree to the import dialog. The
 * folder is kept in Options().FavoritesFolder: the field writes it when editing ends, and both the
 * preview and the import read it from there. The import reads the folder afresh instead of reusing
 * the preview's contents. The constructor leaves the preview empty until FillPreview runs, while
 * the browser fields are filled by a background job.
 */
#include "dialogs/favorites_import_page.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/frm_import.h"
#include "dialogs/import_preview.h"
#include "dialogs/read_only_field.h"
#include "exchange/favorites_reader.h"
#include "platform/ui/desktop_services_launcher.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "system/background_job.h"
#include "system/browser_helpers.h"
#include "system/registry_helpers.h"
#include "system/ui/wait_cursor.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

QLineEdit* NamedLine(QLineEdit* line, const QString& name)
{
    line->setObjectName(name);
    return line;
}

} // namespace

TFavoritesImportPage::TFavoritesImportPage(TfrmImport& dialog)
    : FDialog(dialog)
{
    setObjectName(QStringLiteral("tsIE"));
    cIEver = NamedLine(new TReadOnlyField(this), QStringLiteral("cIEver"));
    cIEpath = NamedLine(new TReadOnlyField(this), QStringLiteral("cIEpath"));
    cIEfavpath = NamedLine(new QLineEdit(Options().FavoritesFolder, this), QStringLiteral("cIEfavpath"));
    lBrowser = new QLabel(CommonText("Browser"), this);
    lBrowser->setBuddy(cIEver);
    lPath = new QLabel(CommonText("Path"), this);
    lPath->setBuddy(cIEpath);
    lFavorites = new QLabel(CommonText("Favorites"), this);
    lFavorites->setBuddy(cIEfavpath);
    cIEbm = new TImportPreview(this);
    cIEbm->setObjectName(QStringLiteral("cIEbm"));
    cmdIEOrganize = MakeNamedButton(this, QStringLiteral("cmdIEOrganize"), ActionText("Organize"));
    cmdIEImport = MakeNamedButton(this, QStringLiteral("cmdIEImport"), ActionText("Import"));

    // Typing a path must not walk every folder named on the way to it.
    connect(cIEfavpath, &QLineEdit::editingFinished, this, &TFavoritesImportPage::cIEfavpathChange);
    connect(cmdIEImport, &QPushButton::clicked, this, &TFavoritesImportPage::cmdIEImportClick);
    connect(cmdIEOrganize, &QPushButton::clicked, this, &TFavoritesImportPage::cmdIEOrganizeClick);

    auto* fields = new QGridLayout;
    fields->addWidget(lBrowser, 0, 0);
    fields->addWidget(cIEver, 0, 1);
    fields->addWidget(lPath, 1, 0);
    fields->addWidget(cIEpath, 1, 1);
    fields->addWidget(lFavorites, 2, 0);
    fields->addWidget(cIEfavpath, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdIEOrganize);
    buttons->addStretch(1);
    buttons->addWidget(cmdIEImport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(cIEbm, 1);
    layout->addLayout(buttons);

    FBrowserLookup = new TBackgroundJob(this);
    // Started last, because the answer is written into cIEver and cIEpath, which must exist by
    // then.
    startBrowserLookup();
}

// Asking the browser for its version starts it, which can take a moment: the page shows
// at once and the two fields fill in when the answer comes.
void TFavoritesImportPage::startBrowserLookup()
{
    struct TBrowserFacts {
        QString Version;
        QString Path;
    };
    // Both lambdas share ownership of the facts, so the strings outlive this function. The first
    // lambda only fills them in; the widgets are touched by the second alone.
    auto facts = std::make_shared<TBrowserFacts>();
    FBrowserLookup->Start(
        [facts](const std::atomic<bool>&) {
            // Without a browser both fields stay empty and the page works as usual.
            const TBrowserCommand browser = FindBrowserCommand();
            facts->Version = BrowserVersionOf(browser);
            facts->Path = browser.Program;
        },
        [this, facts] {
            cIEver->setText(facts->Version);
            cIEpath->setText(facts->Path);
            emit browserLookupFinished();
        });
}

void TFavoritesImportPage::FillPreview()
{
    TWaitCursor wait;
    cIEbm->ShowContents(ReadFavoritesFolder(Options().FavoritesFolder));
}

void TFavoritesImportPage::cIEfavpathChange()
{
    const QString folder = cIEfavpath->text();
    // Leaving the field without an edit does not read the folder again, and a blank field keeps
    // the last folder in Options(). The comparison is exact, so the same path with a blank added
    // counts as another folder and is stored as typed.
    if (folder == Options().FavoritesFolder || folder.trimmed().isEmpty())
        return;
    Options().FavoritesFolder = folder;
    FillPreview();
}

void TFavoritesImportPage::cmdIEImportClick()
{
    // A folder typed and not yet left counts as entered.
    cIEfavpathChange();
    TImportedNode tree;
    {
        // The block ends the wait cursor's life before the dialog takes over the tree.
        TWaitCursor wait;
        tree = ReadFavoritesFolder(Options().FavoritesFolder);
    }
    const QString folder = Options().FavoritesFolder.trimmed();
    // The source is the folder without outer blanks, or the tree's own title when the folder is
    // blank. It must be taken before the call below moves the tree away.
    const QString source = folder.isEmpty() ? tree.Title : folder;
    FDialog.AcceptImport(std::move(tree), source);
}

void TFavoritesImportPage::cmdIEOrganizeClick()
{
    // The desktop's folder, not the one typed into the field.
    const QString folder = GetFavoritesFolder();
    // An empty path, or one that is not an existing folder, makes the click do nothing.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        DesktopLauncher().OpenUrl(QUrl::fromLocalFile(folder));
}
