#include "platform/activation_token.h"

#include <QByteArray>

namespace {

constexpr const char* kTokenVariable = "XDG_ACTIVATION_TOKEN";

} // namespace

TActivationTokenScope::TActivationTokenScope(const QString& token, const QString& platformName)
    : m_set(!token.isEmpty() && platformName == QLatin1String("wayland"))
{
    if (m_set)
        qputenv(kTokenVariable, token.toLatin1());
}

TActivationTokenScope::~TActivationTokenScope()
{
    // Qt unsets it once used; when it was not used it must not outlive the activation.
    if (m_set)
        qunsetenv(kTokenVariable);
}
