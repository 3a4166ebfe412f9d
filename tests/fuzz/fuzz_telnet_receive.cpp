// libFuzzer target: arbitrary bytes from a device through the Telnet client's receive path, over a real
// loopback socket. It aborts when compression ever gets going: an inflated byte handed on, libtelnet's
// inflate stream still alive once the read that started it is handled, or a start not reported.
#include "Errors.h"
#include "TelnetClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <dlfcn.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Every byte zlib inflates is overwritten with this one, which the input never holds, so that an
// inflated byte handed on shows.
constexpr char Inflated = 0x7F;
int liveStreams = 0;
int streamsStarted = 0;

template<typename Function>
Function realFunction(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_telnet_receive: %s\n", what);
    std::abort();
}

} // namespace

// zlib as libtelnet calls it, watched.
extern "C" int inflateInit_(z_streamp stream, const char *version, int size)
{
    static const auto real = realFunction<int (*)(z_streamp, const char *, int)>("inflateInit_");
    const int result = real(stream, version, size);
    if (result == Z_OK) {
        ++liveStreams;
        ++streamsStarted;
    }
    return result;
}

extern "C" int inflateEnd(z_streamp stream)
{
    static const auto real = realFunction<int (*)(z_streamp)>("inflateEnd");
    --liveStreams;
    return real(stream);
}

extern "C" int inflate(z_streamp stream, int flush)
{
    static const auto real = realFunction<int (*)(z_streamp, int)>("inflate");
    Bytef *const out = stream->next_out;
    const int result = real(stream, flush);
    std::memset(out, Inflated, size_t(stream->next_out - out));
    return result;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

// The first byte says where the input is cut into reads (up to three cuts); the rest is what the device
// sends, after which it closes the connection.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    bytes.replace(Inflated, char(Inflated - 1));
    QList<qsizetype> cuts;
    for (int bit = 0; bit < 3; ++bit) {
        if (data[0] & (1 << bit))
            cuts.append(bytes.size() * (bit + 1) / 4);
    }

    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    TelnetClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(server.serverPort());
    bool ended = false;
    bool refused = false;
    QObject::connect(&client, &TelnetClient::dataAvailable, [](const QByteArray &chunk) {
        if (chunk.contains(Inflated))
            fail("an inflated byte was handed on");
    });
    QObject::connect(&client, &TelnetClient::disconnected, [&ended] { ended = true; });
    QObject::connect(&client, &TelnetClient::failure, [&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const KeltaError &e) {
            if (e.ClassName() == QLatin1String("EIdTelnetProtocolError"))
                refused = true;
        } catch (...) {
        }
        ended = true;
    });
    const auto streamsBefore = streamsStarted;
    const auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        if (liveStreams != 0)
            fail("libtelnet's inflate stream outlived the read that started it");
    };
    client.connectToDevice();
    QEventLoop loop;
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&server, &QTcpServer::newConnection, &loop, &QEventLoop::quit);
    cap.start(2000);
    loop.exec();
    QTcpSocket *device = server.nextPendingConnection();
    if (!device)
        fail("no connection");
    settle();
    qsizetype from = 0;
    cuts.append(bytes.size());
    for (const qsizetype cut : cuts) {
        if (cut <= from)
            continue;
        device->write(bytes.mid(from, cut - from));
        device->flush();
        from = cut;
        settle();
    }
    device->disconnectFromHost();
    for (int i = 0; i < 2000 && !ended; ++i) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        if (liveStreams != 0)
            fail("libtelnet's inflate stream outlived the read that started it");
    }
    if (!ended)
        fail("the session did not end");
    settle();
    if (streamsStarted != streamsBefore && !refused)
        fail("a compression start was not refused");
    delete device;
    return 0;
}
