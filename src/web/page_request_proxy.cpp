/*
 * Copies the proxy fields of the settings as they are; ApplyProxy() later trims the server name
 * and narrows the port to 16 bits.
 */
#include "web/page_request_proxy.h"

#include "settings/options.h"

TProxySettings ProxySettingsFromOptions(const TOptions& options)
{
    TProxySettings proxy;
    proxy.ProxyEnable = options.ProxyEnable;
    proxy.ProxyServer = options.ProxyServer;
    proxy.ProxyPort = options.ProxyPort;
    proxy.ProxyUsername = options.ProxyUsername;
    proxy.ProxyPassword = options.ProxyPassword;
    proxy.BasicAuthentication = options.BasicAuthentication;
    return proxy;
}
