#pragma once

#include <QString>

struct TOptions;

// The proxy part of the page request set-up. The link checker copies these when a check
// starts, so later changes of the settings do not reach a running request.
struct TProxySettings {
    bool ProxyEnable = false;
    QString ProxyServer;
    int ProxyPort = 8080;
    QString ProxyUsername;
    QString ProxyPassword;
    bool BasicAuthentication = false;

    bool operator==(const TProxySettings&) const = default;
};

// The six proxy fields of the settings (ProxyAuthentication only governs the options dialog).
TProxySettings ProxySettingsFromOptions(const TOptions& options);
