// The link checker's plain HTTP reader: the input is the whole answer of a local server
// (status line, headers, a plain, chunked or compressed body), sent at once and closed.
// The page it yields then goes through the checker's field scanners.
#include "fuzz_support.h"

#include "web/link_check_outcome.h"
#include "web/plain_http_get.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

class TAnswerServer {
public:
    TAnswerServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            FuzzFailure("no local server");
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(m_answer);
                socket->disconnectFromHost();
            }
        });
    }

    QUrl Address() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(m_server.serverPort()));
    }
    void SetAnswer(const QByteArray& answer) { m_answer = answer; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

TAnswerServer* Server()
{
    static TAnswerServer* server = new TAnswerServer;
    return server;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Server()->SetAnswer(FuzzBytes(data, size));
    TPlainHttpGet get;
    get.setTimeoutMs(5000);
    get.setMaxBytes(1024 * 1024);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&get, &TPlainHttpGet::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    get.start(Server()->Address());
    if (!done)
        loop.exec();
    LinkCheckResultOfResponse(get.response());
    return 0;
}
