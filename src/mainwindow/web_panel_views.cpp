// The browser panel's display commands and the text page's views of the current page.
#include "mainwindow/main_web_panel.h"

#include "dialogs/message_box.h"
#include "settings/my_strings.h"
#include "web/page_charset.h"
#include "web/page_display.h"
#include "web/page_security.h"
#include "web/ui/html_highlighter.h"
#include "web/ui/web_page.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

void TWebPanel::SetScale(int index)
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    const double factor = ScaleFactor(index);
    QPointer<TWebPanel> self(this);
    m_page->runJavaScript(ZoomScript(factor), [self, index](const QVariant& result) {
        if (!self)
            return;
        // The script gives back the zoom now in effect; nothing means it failed.
        if (!result.isValid() || result.toString().isEmpty())
            self->reportError(QStringLiteral("The page cannot be zoomed to ") + ScaleEntries().value(index));
    });
}

void TWebPanel::SetTextSize(int tag)
{
    // A page still loading keeps its size; the menu shows the size in effect.
    if (m_busy) {
        checkTextSizeEntry(m_textSizeTag);
        return;
    }
    m_textSizeTag = std::clamp(tag, 0, 4);
    checkTextSizeEntry(m_textSizeTag);
    EnsureView()->settings()->setFontSize(QWebEngineSettings::DefaultFontSize, TextSizePixels(m_textSizeTag));
}

void TWebPanel::checkTextSizeEntry(int tag)
{
    for (QAction* entry : TextSizeMenu->actions())
        entry->setChecked(entry->data().toInt() == tag);
}

void TWebPanel::SetEncoding(const QString& name)
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    Stop();
    m_encoding = name;
    for (QAction* entry : EncodingMenu->actions())
        entry->setChecked(entry->data().toString() == name);
    m_view->settings()->setDefaultTextEncoding(name);
    if (!name.isEmpty()) {
        QPointer<TWebPanel> self(this);
        auto* once = new QObject(this);
        connect(m_view, &QWebEngineView::loadFinished, once, [self, once, name](bool) {
            once->deleteLater();
            if (self)
                self->reportCharacterSet(name);
        });
    }
    m_view->reload();
}

// The engine guesses the set of a page that declares none, and its guess wins over the
// default set: such a page is read again in the chosen set. A page that declares its own
// set keeps it, and the status bar says so.
void TWebPanel::reportCharacterSet(const QString& chosen)
{
    if (CurrentUrl().isLocalFile()) {
        readLocalFileIn(chosen);
        return;
    }
    QPointer<TWebPanel> self(this);
    m_page->runJavaScript(ReadInEncodingScript(chosen), [self](const QVariant& result) {
        if (!self)
            return;
        const QString outcome = result.toString();
        if (outcome.startsWith(QLatin1String("declared:")))
            self->sbWebPanels[0]->setText(
                FormatText(StringsText("The page keeps its own character set: %s"), outcome.section(QLatin1Char(':'), 1)));
        else if (outcome.startsWith(QLatin1String("failed:")))
            self->logEvent(QStringLiteral("Character set not applied : ") + outcome.section(QLatin1Char(':'), 1));
    });
}

// A page script cannot read a local file again, so the panel reads it and hands the page
// over with the chosen set named.
void TWebPanel::readLocalFileIn(const QString& chosen)
{
    // What the engine takes as page content in one piece.
    constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    const QUrl url = CurrentUrl();
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes) {
        logEvent(QStringLiteral("Character set not applied : ") + url.toLocalFile());
        return;
    }
    const QByteArray page = file.readAll();
    if (const QByteArray declared = CharsetOfMetaTags(page); !declared.isEmpty()) {
        sbWebPanels[0]->setText(
            FormatText(StringsText("The page keeps its own character set: %s"), QString::fromLatin1(declared)));
        return;
    }
    m_page->setContent(page, QStringLiteral("text/html;charset=") + chosen, url);
}

void TWebPanel::ScrollTo(int x, qint64 y)
{
    if (m_page)
        m_page->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(x).arg(y));
}

void TWebPanel::collectPage(const std::function<void(const QVariant&)>& done)
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    QPointer<TWebPanel> self(this);
    m_page->runJavaScript(PageViewsScript(), [self, done](const QVariant& collected) {
        if (self)
            done(collected);
    });
}

void TWebPanel::fillTextPage(const QStringList& lines, bool highlight)
{
    m_highlighter->SetEnabled(highlight);
    // Plain text: whatever the page holds is never read as markup here.
    RichEditWB1->setPlainText(lines.join(QLatin1Char('\n')));
    emit textPageFilled();
}

void TWebPanel::ShowPageView(TPageView view)
{
    collectPage([this, view](const QVariant& collected) {
        // Shown first: the page buttons follow the page shown when the text is in.
        ShowTextPage(true);
        fillTextPage(PageViewLines(collected, view), view == TPageView::Html);
    });
}

void TWebPanel::ShowPageSourceText()
{
    collectPage([this](const QVariant& collected) {
        const QString text = PageViewLines(collected, TPageView::Text).join(QLatin1Char('\n'));
        TMessageBox::Information(this, CurrentTitle(), CappedMessageText(text));
    });
}

void TWebPanel::ShowPageInformation()
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    QPointer<TWebPanel> self(this);
    m_page->runJavaScript(QStringLiteral("document.cookie"), [self](const QVariant& cookie) {
        if (!self)
            return;
        const QUrl url = self->CurrentUrl();
        const TPageSecurity security = PageSecurityOf(url, self->m_page->HadCertificateError(url));
        self->fillTextPage(PageInformationLines(url, self->CurrentTitle(), security, cookie.toString()), false);
    });
}

void TWebPanel::ChooseTextFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, RichEditWB1->font(), this);
    if (ok)
        RichEditWB1->setFont(font);
}

void TWebPanel::FindInPage()
{
    if (!m_view)
        return;
    bool ok = false;
    const QString text = QInputDialog::getText(this, ActionText("Find"), StringsText("Find what:"),
                                               QLineEdit::Normal, m_view->selectedText(), &ok);
    if (!ok)
        return;
    m_view->findText(text);
}
