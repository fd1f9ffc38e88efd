// SPDX-License-Identifier: MIT
// The HTTPS client against real TLS servers on 127.0.0.1 with certificates made for the run.
#include "output/HttpsClient.h"
#include "support/LocalHttpsServer.h"
#include "support/QtWait.h"

#include <QThread>

#include <future>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The server object is static and shared by every test in the suite. SetUpTestSuite creates it
// once and TearDownTestSuite deletes it after the last test.
class HttpsClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Server = new TLocalHttpsServer; }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    // If the server failed to start, each test stops here with the server's own explanation rather
    // than failing later on connection errors.
    void SetUp() override { ASSERT_TRUE(Server->IsRunning()) << Server->Problem().toStdString(); }

    // Short time-outs: a failing case must not keep the suite waiting.
    static THttpsOptions Options()
    {
        THttpsOptions options;
        options.UserAgent = QStringLiteral("Capturo test agent");
        options.ConnectTimeout = 5000ms;
        options.ResponseTimeout = 5000ms;
        // The server's certificates are signed by an authority made for the run, so the client
        // verifies them only when handed this file. Clearing it is how the certificate test makes
        // verification fail.
        options.ExtraCaFile = Server->CaFile();
        return options;
    }

    // Turns either outcome into text: the EHttpsError message, or a sentence naming the status
    // when nothing was thrown. Callers then search the text for the expected words.
    static std::string FailureOf(const QString &url, const THttpsOptions &options)
    {
        try {
            const THttpsResponse response = HttpsGet(url, options);
            return "no failure, status " + std::to_string(response.Status);
        } catch (const EHttpsError &error) {
            return error.Message().toStdString();
        }
    }

    static inline TLocalHttpsServer *Server = nullptr;
};

TEST_F(HttpsClientTest, SendsTheUserAgentAndPathAndReturnsTheBody)
{
    // The echo route answers with the request path and User-Agent it received, so the body shows
    // both were sent unchanged, query string included.
    const THttpsResponse response
        = HttpsGet(Server->Address(QStringLiteral("echo/version.php?v=1.2")), Options());
    EXPECT_EQ(response.Status, 200);
    EXPECT_EQ(response.Reason, QStringLiteral("OK"));
    EXPECT_EQ(response.Body,
        QByteArray("Path: /echo/version.php?v=1.2\nUser-Agent: Capturo test agent\n"));
}

TEST_F(HttpsClientTest, ReturnsEveryStatusWithItsReason)
{
    struct TCase
    {
        int Status;
        const char *Reason;
    };
    for (const TCase c :
        {TCase {404, "Not Found"}, TCase {500, "Internal Server Error"}, TCase {201, "Created"}}) {
        // SCOPED_TRACE puts the status into any failure message from this iteration.
        SCOPED_TRACE(c.Status);
        const THttpsResponse response
            = HttpsGet(Server->Address(QStringLiteral("status/%1/v").arg(c.Status)), Options());
        EXPECT_EQ(response.Status, c.Status);
        EXPECT_EQ(response.Reason, QString::fromLatin1(c.Reason));
    }
}

TEST_F(HttpsClientTest, RedirectsAreFollowedOnlyWhenAsked)
{
    const QString url = Server->Address(QStringLiteral("redirect/say/moved/version.php?v=1.2"));
    THttpsOptions options = Options();
    options.FollowRedirects = true;
    const THttpsResponse followed = HttpsGet(url, options);
    EXPECT_EQ(followed.Status, 200);
    EXPECT_EQ(followed.Body, QByteArray("moved"));

    options.FollowRedirects = false;
    const THttpsResponse kept = HttpsGet(url, options);
    // With FollowRedirects off, the 302 is returned as a normal response with its empty body
    // rather than as an error.
    EXPECT_EQ(kept.Status, 302);
    EXPECT_TRUE(kept.Body.isEmpty());
}

TEST_F(HttpsClientTest, CertificatesThatDoNotVerifyFail)
{
    struct TCase
    {
        const char *Name;
        TLocalHttpsServer::TKind Kind;
        bool WithTestAuthority;
        const char *Expected; // part of the failure text
    };
    for (const TCase c : {
             TCase {"certificate for another name", TLocalHttpsServer::WrongName, true,
                 "subject name"},
             TCase {"self-signed certificate", TLocalHttpsServer::Untrusted, true, "certificate"},
             TCase {"authority not handed over", TLocalHttpsServer::Trusted, false, "certificate"},
         }) {
        SCOPED_TRACE(c.Name);
        THttpsOptions options = Options();
        // Without the test authority only the default authorities remain, and the run's
        // certificates do not chain to them.
        if (!c.WithTestAuthority)
            options.ExtraCaFile.clear();
        const std::string failure
            = FailureOf(Server->Address(QStringLiteral("say/[1.3]/v"), c.Kind), options);
        EXPECT_NE(failure.find(c.Expected), std::string::npos) << failure;
    }
}

TEST_F(HttpsClientTest, ExtraAuthorityFileThatCannotBeReadFails)
{
    THttpsOptions options = Options();
    options.ExtraCaFile = QStringLiteral("/nonexistent/capturo-test-ca.pem");
    const std::string failure = FailureOf(Server->Address(QStringLiteral("say/x/v")), options);
    EXPECT_NE(failure.find("cannot be read"), std::string::npos) << failure;
}

TEST_F(HttpsClientTest, OnlyHttpsIsSpoken)
{
    // The same server, asked in plain HTTP: refused before anything is sent.
    QString url = Server->Address(QStringLiteral("say/x/v"));
    // Only the scheme changes; host, port and path stay the same, so the refusal can only come
    // from the scheme.
    url.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    const std::string failure = FailureOf(url, Options());
    EXPECT_NE(failure.find("not supported"), std::string::npos) << failure;
}

TEST_F(HttpsClientTest, BodiesAreKeptUpToTheLimitAndLargerOnesFail)
{
    THttpsOptions options = Options();
    // 64 × 1024 = 65536, so a body of exactly 65536 bytes is kept while 65537 bytes fail: the
    // limit is inclusive.
    options.MaxBodyBytes = 64 * 1024;
    const THttpsResponse atLimit
        = HttpsGet(Server->Address(QStringLiteral("bigstream/65536/v")), options);
    EXPECT_EQ(atLimit.Body.size(), 65536);

    // Ten megabytes, announced and not announced: never read whole into memory.
    for (const char *route : {"big/10485760/v", "bigstream/10485760/v", "bigstream/65537/v"}) {
        SCOPED_TRACE(route);
        const std::string failure = FailureOf(Server->Address(QString::fromLatin1(route)), options);
        EXPECT_NE(failure.find("larger than 65536 bytes"), std::string::npos) << failure;
    }
}

TEST_F(HttpsClientTest, ServerThatNeverAnswersFailsAfterTheResponseTimeout)
{
    THttpsOptions options = Options();
    options.ResponseTimeout = 300ms;
    const std::string failure
        = FailureOf(Server->Address(QStringLiteral("silent/timeout/v")), options);
    // The message quotes the configured time-out in milliseconds, so 300ms appears as "300 ms".
    EXPECT_NE(failure.find("No answer within 300 ms"), std::string::npos) << failure;
}

TEST_F(HttpsClientTest, AbortingEndsARequestInFlightAndRefusesNewOnes)
{
    THttpsOptions options = Options();
    // 600000 ms is ten minutes, far beyond the 30 s wait below, so a finished future can only mean
    // the abort worked.
    options.ResponseTimeout = 600000ms; // only the abort can end it
    options.ConnectTimeout = 600000ms;
    // HttpsGet blocks, so the request runs on its own thread while this thread waits for it and
    // then aborts it.
    auto inFlight = std::async(std::launch::async,
        [&] { return FailureOf(Server->Address(QStringLiteral("silent/abort/v")), options); });
    // Polls another route until the server reports that the silent request arrived (body "1"), for
    // up to 20000 ms. The abort then hits a request in flight, not one still unsent.
    ASSERT_TRUE(WaitUntil(
        [] {
            return HttpsGet(Server->Address(QStringLiteral("seen/abort/v")), Options()).Body == "1";
        },
        20000))
        << "the request reached the server";
    // The abort flag is process-wide: it ends the request in flight and makes the next call fail
    // as well.
    SetHttpsRequestsAborted(true);
    const bool ended = inFlight.wait_for(30s) == std::future_status::ready;
    const std::string refused = FailureOf(Server->Address(QStringLiteral("say/x/v")), options);
    // The flag is cleared before any ASSERT can end the test, so a failure here cannot leave later
    // tests aborted.
    SetHttpsRequestsAborted(false);
    ASSERT_TRUE(ended);
    EXPECT_NE(inFlight.get().find("program ends"), std::string::npos);
    EXPECT_NE(refused.find("program ends"), std::string::npos) << refused;

    // After the flag is cleared, requests succeed again.
    const THttpsResponse again = HttpsGet(Server->Address(QStringLiteral("say/back/v")), Options());
    EXPECT_EQ(again.Body, QByteArray("back"));
}

TEST_F(HttpsClientTest, RequestsRunSideBySide)
{
    std::vector<std::future<QByteArray>> requests;
    for (int i = 0; i < 6; ++i)
        requests.push_back(std::async(std::launch::async, [i] {
            return HttpsGet(Server->Address(QStringLiteral("say/n%1/v").arg(i)), Options()).Body;
        }));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(requests[size_t(i)].get(), QByteArray("n") + QByteArray::number(i));
}

} // namespace
