// SPDX-License-Identifier: MIT
// Plays the companion suite for the tests: starts the program as its own child with the suite's
// switches, and sends it the suite's messages over the program's channel when the test asks.
// It speaks the channel's wire format on its own (no code of the program), so that a fault on
// either side shows.
//
//   fake_suite PROGRAM [ARGUMENT...]   ("{suite-pid}" inside an argument becomes this process's id)
//
// Standard output, one line each: "started PID" once the program runs, "exited CODE" (or
// "crashed") when it ends, and for every message "answer N", or "no-answer" when the channel
// did not answer within its time-out.
// Standard input, one line each: "SKO1 TEXT" or "OVUI TEXT", where TEXT may hold the escapes
// \n \r \t \" \\ and goes as UTF-16LE with its terminating zero; "RAW TAG HEX" sends the bytes
// given in hexadecimal under the four-letter TAG. The end of the input ends the suite and the
// program with it, so that a test that goes wrong leaves nothing behind; a test that wants the
// suite to vanish on its own kills it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 5000;
constexpr int AnswerTimeoutMs = 3000;

void Say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString ChannelPath()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR")
        + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage");
}

quint32 TagOf(const QByteArray &letters)
{
    quint32 tag = 0;
    for (const char letter : letters)
        tag = (tag << 8) | quint8(letter);
    return tag;
}

QByteArray Utf16WithZero(const QByteArray &escaped)
{
    QByteArray text;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        char c = escaped.at(i);
        if (c == '\\' && i + 1 < escaped.size()) {
            const char next = escaped.at(++i);
            c = next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        }
        text.append(c);
    }
    QByteArray payload;
    for (const QChar unit : QString::fromUtf8(text) + QChar(0)) {
        payload.append(char(unit.unicode() & 0xFF));
        payload.append(char(unit.unicode() >> 8));
    }
    return payload;
}

bool WriteAll(int descriptor, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// One request per connection: tag, byte count, bytes; the answer is a signed 64-bit number.
std::optional<qint64> SendMessage(quint32 tag, const QByteArray &payload)
{
    const QByteArray path = ChannelPath().toLocal8Bit();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));

    int descriptor = -1;
    QElapsedTimer searching;
    searching.start();
    while (true) {
        descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return std::nullopt;
        if (::connect(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
            break;
        ::close(descriptor);
        if (searching.elapsed() > ConnectTimeoutMs)
            return std::nullopt;
        QThread::msleep(25);
    }

    const quint32 header[2] = {tag, quint32(payload.size())};
    std::optional<qint64> answer;
    if (WriteAll(descriptor, reinterpret_cast<const char *>(header), sizeof(header))
        && WriteAll(descriptor, payload.constData(), size_t(payload.size()))) {
        char bytes[sizeof(qint64)];
        size_t received = 0;
        QElapsedTimer waiting;
        waiting.start();
        while (received < sizeof(bytes) && waiting.elapsed() < AnswerTimeoutMs) {
            pollfd entry {descriptor, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            const ssize_t got = ::read(descriptor, bytes + received, sizeof(bytes) - received);
            if (got <= 0)
                break;
            received += size_t(got);
        }
        if (received == sizeof(bytes)) {
            qint64 value = 0;
            std::memcpy(&value, bytes, sizeof(value));
            answer = value;
        }
    }
    ::close(descriptor);
    return answer;
}

void RunLine(const QByteArray &line)
{
    const QByteArray verb = line.left(4);
    std::optional<qint64> answer;
    if (verb == "SKO1" || verb == "OVUI")
        answer = SendMessage(TagOf(verb), Utf16WithZero(line.mid(5)));
    else if (verb == "RAW ")
        answer = SendMessage(TagOf(line.mid(4, 4)), QByteArray::fromHex(line.mid(9)));
    else
        return Say("unknown " + line);
    Say(answer ? "answer " + QByteArray::number(*answer) : QByteArray("no-answer"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs("usage: fake_suite PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const QString program = arguments.takeFirst();
    for (QString &argument : arguments)
        argument.replace(
            QStringLiteral("{suite-pid}"), QString::number(application.applicationPid()));

    // The program is this process's child, as the suite's tools are; its messages go to the
    // test's error output.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(&child, &QProcess::finished, [](int code, QProcess::ExitStatus status) {
        Say(status == QProcess::NormalExit ? "exited " + QByteArray::number(code) : "crashed");
    });
    child.start(program, arguments);
    if (!child.waitForStarted(10000)) {
        Say("crashed");
        return 1;
    }
    Say("started " + QByteArray::number(child.processId()));

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            RunLine(line);
        }
    });
    return application.exec();
}
