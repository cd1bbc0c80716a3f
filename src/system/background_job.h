#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

template <typename T>
class QFutureWatcher;

// Runs one piece of work on the shared thread pool and reports its end on the owner's
// thread, so a window stays responsive while it waits. Work must not touch widgets and
// should look at `stop` now and then. Starting again, Stop() and destruction set `stop`
// and drop the report of the running work without waiting for it; the pool's threads are
// waited for when the application ends.
class TBackgroundJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    explicit TBackgroundJob(QObject* parent = nullptr);
    ~TBackgroundJob() override;

    // `done` runs on this object's thread after `work` has ended, unless stopped first.
    void Start(Work work, std::function<void()> done);
    void Stop();
    bool IsRunning() const { return m_watcher != nullptr; }

private:
    QFutureWatcher<void>* m_watcher = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
};
