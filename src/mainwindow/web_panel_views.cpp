// The browser panel's display commands and the text page's views of the current page.
#include "mainwindow/main_web_panel.h"

#include "dialogs/message_box.h"
#include "web/page_display.h"
#include "web/page_security.h"
#include "web/ui/html_highlighter.h"
#include "web/ui/web_page.h"

#include <QAction>
#include <QComboBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWebEngineSettings>
#include <QWebEngineView>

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
    if (m_busy)
        return;
    m_textSizeTag = tag;
    EnsureView()->settings()->setFontSize(QWebEngineSettings::DefaultFontSize, TextSizePixels(tag));
}

void TWebPanel::SetEncoding(const QString& name)
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    const auto check = [this](const QString& chosen) {
        for (QAction* entry : EncodingMenu->actions())
            entry->setChecked(entry->data().toString() == chosen);
    };
    Stop();
    m_encoding = name;
    check(name);
    m_view->settings()->setDefaultTextEncoding(name);
    if (name.isEmpty()) {
        m_view->reload();
        return;
    }
    // A page that declares its own set keeps it: the status bar says which set it is read in.
    QPointer<TWebPanel> self(this);
    auto* once = new QObject(this);
    connect(m_view, &QWebEngineView::loadFinished, once, [self, once, name](bool) {
        once->deleteLater();
        if (!self)
            return;
        self->m_page->runJavaScript(QStringLiteral("document.characterSet"), [self, name](const QVariant& set) {
            if (!self)
                return;
            const QString actual = set.toString();
            if (!actual.isEmpty() && actual.compare(name, Qt::CaseInsensitive) != 0)
                self->sbWebPanels[0]->setText(QStringLiteral("The page declares its own character set: ") + actual);
        });
    });
    m_view->reload();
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
        fillTextPage(PageViewLines(collected, view), view == TPageView::Html);
        ShowTextPage(true);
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
    const QString text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Find what:"),
                                               QLineEdit::Normal, m_view->selectedText(), &ok);
    if (!ok)
        return;
    m_view->findText(text);
}
