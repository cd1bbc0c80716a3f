#include "system/background_job.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

TBackgroundJob::TBackgroundJob(QObject* parent)
    : QObject(parent)
{
}

TBackgroundJob::~TBackgroundJob()
{
    Stop();
}

void TBackgroundJob::Start(Work work, std::function<void()> done)
{
    Stop();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto promise = std::make_shared<QPromise<void>>();
    m_stop = stop;
    m_watcher = new QFutureWatcher<void>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this, done = std::move(done)] {
        m_watcher->deleteLater();
        m_watcher = nullptr;
        m_stop.reset();
        if (done)
            done();
    });
    m_watcher->setFuture(promise->future());
    // The work keeps only what it shares with nobody but the flag: it may outlive its owner.
    QThreadPool::globalInstance()->start([promise, stop, work = std::move(work)] {
        promise->start();
        try {
            work(*stop);
        } catch (...) {
            // Nothing may leave a pool thread; the owner learns of the end all the same.
        }
        promise->finish();
    });
}

void TBackgroundJob::Stop()
{
    if (!m_watcher)
        return;
    *m_stop = true;
    // Deleting the watcher drops the report of the end, even one already queued.
    delete m_watcher;
    m_watcher = nullptr;
    m_stop.reset();
}
