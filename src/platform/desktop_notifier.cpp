/*
 * Sends notices to the freedesktop notification service over the session bus. IsAvailable keeps
 * its first answer in the object, while Notify does not consult it, so the caller has to ask
 * first.
 */
#include "platform/desktop_notifier.h"

#include "product_version.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");

class TFreedesktopNotifier : public TDesktopNotifier {
public:
    bool IsAvailable() override
    {
        if (m_state < 0) {
            QDBusConnection bus = QDBusConnection::sessionBus();
            // The connection is tested first because interface() is null without one.
            m_state = bus.isConnected() && bus.interface()
                    && bus.interface()->isServiceRegistered(kNotifyService).value()
                ? 1
                : 0;
        }
        return m_state == 1;
    }

    void Notify(const QString& title, const QString& text, int milliseconds) override
    {
        // The service expects these arguments in this order and with these types; 0u is the id of
        // the notice to replace, and zero asks for a new one.
        QDBusMessage call = QDBusMessage::createMethodCall(
            kNotifyService, QStringLiteral("/org/freedesktop/Notifications"), kNotifyService,
            QStringLiteral("Notify"));
        // The body may be read as markup by the service.
        call << QString::fromLatin1(kProductTitle) << 0u << QStringLiteral("dialog-information") << title
             << text.toHtmlEscaped() << QStringList() << QVariantMap() << milliseconds;
        // No reply is awaited, so a failed notice goes unnoticed here.
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    }

private:
    int m_state = -1; // -1 not asked yet, 0 no, 1 yes
};

} // namespace

std::unique_ptr<TDesktopNotifier> MakeDesktopNotifier()
{
    return std::make_unique<TFreedesktopNotifier>();
}
