/*
 * Turns typing into search requests without sending one for each key. A single-shot timer,
 * restarted by every edit, holds a request back until the keys rest, while an emptied field
 * cancels the timer and reports at once. Down and Enter send a waiting request early, then ask for
 * the list.
 */
#include "mainwindow/quick_search_box.h"

#include <QKeyEvent>
#include <QTimer>

TQuickSearchBox::TQuickSearchBox(QWidget* parent)
    : QLineEdit(parent)
    , m_pause(new QTimer(this))
{
    setObjectName(QStringLiteral("cQuickSearch"));
    setClearButtonEnabled(true);
    setMinimumWidth(120);
    setMaximumWidth(240);
    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMs);
    connect(m_pause, &QTimer::timeout, this, [this] { emit searchRequested(text()); });
    // textEdited comes only from the user's editing, so text set by code starts no search.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& now) {
        if (!now.isEmpty())
            m_pause->start();
    });
    // An emptied field (Escape, the clear button, the last key deleted) goes back at once.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (!now.isEmpty())
            return;
        m_pause->stop();
        emit searchRequested(QString());
    });
}

void TQuickSearchBox::Reset()
{
    m_pause->stop();
    // Blocks textChanged, which would otherwise emit an empty search request.
    const QSignalBlocker quiet(this);
    clear();
}

void TQuickSearchBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The request for the empty search comes from the textChanged handler.
        clear();
        return;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The waiting search goes out before the list is asked for, so the list is entered with
        // results for the current text.
        if (m_pause->isActive()) {
            m_pause->stop();
            emit searchRequested(text());
        }
        emit listRequested();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void TQuickSearchBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit entered();
}
