// SPDX-License-Identifier: MIT
#include "output/VersionCheck.h"
#include "support/LocalHttpsServer.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// One comparison: whether Candidate counts as newer than Reference.
struct TNewerCase
{
    const char *Candidate;
    const char *Reference;
    bool Newer;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name a failing
// parameter by its two texts instead of raw bytes.
void PrintTo(const TNewerCase &c, std::ostream *out)
{
    *out << '"' << c.Candidate << "\" vs \"" << c.Reference << '"';
}

class IsNewerVersionTest : public ::testing::TestWithParam<TNewerCase>
{
};

TEST_P(IsNewerVersionTest, ComparesDottedNumbers)
{
    const TNewerCase &c = GetParam();
    EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.Candidate), QString::fromLatin1(c.Reference)),
        c.Newer);
}

// Thirty-four pieces; only thirty-three count, the last of them "0.1" (no number).
const std::string TooManyPieces = [] {
    // Thirty-three "0." pieces and then "1": if the final 1 counted, the text would be newer than
    // "0", so the expected false shows the limit.
    std::string text;
    for (int i = 0; i < 33; ++i)
        text += "0.";
    return text + "1";
}();

// By this table, pieces are compared as numbers ("1.10" beats "1.9"), missing pieces equal zero
// ("1.2.0" is not newer than "1.2"), and blanks around pieces are ignored. A non-number piece
// reads like zero ("1.x.1" beats "1.0", and "1.3" beats "abc"). An empty text on either side gives
// false.
INSTANTIATE_TEST_SUITE_P(Cases, IsNewerVersionTest,
    ::testing::Values(TNewerCase {"1.3", "1.2", true}, TNewerCase {"1.2", "1.2", false},
        TNewerCase {"1.1.9", "1.2", false}, TNewerCase {"1.2.5", "1.2", true},
        TNewerCase {"1.2.1", "1.2", true}, TNewerCase {"1.2", "1.2.1", false},
        TNewerCase {"1.2.0", "1.2", false}, TNewerCase {"1.10", "1.9", true},
        TNewerCase {"1.9", "1.10", false}, TNewerCase {"2", "1.2", true},
        TNewerCase {"1", "1.2", false}, TNewerCase {"10", "9", true}, TNewerCase {"9", "10", false},
        TNewerCase {"", "1.2", false}, TNewerCase {"1.3", "", false},
        TNewerCase {"1.x", "1.2", false}, TNewerCase {"1.x.1", "1.0", true},
        TNewerCase {" 1 . 3 ", "1.2", true}, TNewerCase {"abc", "1.2", false},
        TNewerCase {"1.3", "abc", true}, TNewerCase {"0", "1", false},
        TNewerCase {"1.-1", "1.0", false}, TNewerCase {TooManyPieces.c_str(), "0", false}));

// One service answer and what each of the two readers makes of it; an empty expectation means no
// version.
struct TExtractCase
{
    const char *Answer;
    const char *Footer; // the footer's reading
    const char *About; // the About page's reading
};

void PrintTo(const TExtractCase &c, std::ostream *out)
{
    *out << '"' << c.Answer << '"';
}

class VersionExtractionTest : public ::testing::TestWithParam<TExtractCase>
{
};

TEST_P(VersionExtractionTest, FooterFindsTheBracketsAboutNeedsTheWholeAnswer)
{
    const TExtractCase &c = GetParam();
    const QString answer = QString::fromUtf8(c.Answer);
    EXPECT_EQ(FooterVersionFromAnswer(answer), QString::fromUtf8(c.Footer)) << c.Answer;
    EXPECT_EQ(AboutVersionFromAnswer(answer), QString::fromUtf8(c.About)) << c.Answer;
}

// The footer takes the text between the first bracket pair anywhere in the answer, trimmed but not
// checked ("v1.3", "1."). The About page wants the whole answer, apart from surrounding
// whitespace, to be one bracket pair holding dotted numbers with no blanks inside. It does not
// apply the footer's 32-character limit: the fourteen-piece version has its closing bracket 33
// characters after the opening one and is read only by About.
INSTANTIATE_TEST_SUITE_P(Cases, VersionExtractionTest,
    ::testing::Values(TExtractCase {"[1.3]", "1.3", "1.3"},
        TExtractCase {"  [1.2.5]\r\n", "1.2.5", "1.2.5"}, TExtractCase {"[ 1.3 ]", "1.3", ""},
        TExtractCase {"latest: [1.3] (stable)", "1.3", ""}, TExtractCase {"[1.3] [1.4]", "1.3", ""},
        TExtractCase {"1.3", "", ""}, TExtractCase {"<html>Not here</html>", "", ""},
        TExtractCase {"[1.3", "", ""}, TExtractCase {"[]", "", ""}, TExtractCase {"[1.]", "1.", ""},
        TExtractCase {"[v1.3]", "v1.3", ""},
        // The closing bracket must come within 32 characters of the opening one.
        TExtractCase {"[1.2.3.4.5.6.7.8.9.10.11.12.13.1]", "1.2.3.4.5.6.7.8.9.10.11.12.13.1",
            "1.2.3.4.5.6.7.8.9.10.11.12.13.1"},
        TExtractCase {"[1.2.3.4.5.6.7.8.9.10.11.12.13.14]", "", "1.2.3.4.5.6.7.8.9.10.11.12.13.14"},
        TExtractCase {"", "", ""}));

TEST(VersionCheckRequestTest, AsksTheServiceHostWithTheProgramsVersion)
{
    EXPECT_EQ(ProgramVersion(), QStringLiteral("1.2"));
    EXPECT_EQ(VersionCheckUserAgent(), QStringLiteral("Mozilla/5.0 (Windows; (Capturo:1.2))"));
    // The base address gets exactly one slash before "version.php" whether or not it already ended
    // in one, and the version goes in the "v" query parameter.
    EXPECT_EQ(VersionCheckUrl(QStringLiteral("https://capturo.example/")),
        QStringLiteral("https://capturo.example/version.php?v=1.2"));
    EXPECT_EQ(VersionCheckUrl(QStringLiteral("https://host.example/service")),
        QStringLiteral("https://host.example/service/version.php?v=1.2"));

    // The footer waits up to 10 s to connect and send and 15 s for the answer and follows
    // redirects; the About page allows 5 s each. Both send the same user agent.
    const THttpsOptions footer = FooterVersionRequestOptions();
    EXPECT_EQ(footer.ConnectTimeout, 10000ms);
    EXPECT_EQ(footer.SendTimeout, 10000ms);
    EXPECT_EQ(footer.ResponseTimeout, 15000ms);
    EXPECT_TRUE(footer.FollowRedirects);
    EXPECT_EQ(footer.UserAgent, VersionCheckUserAgent());
    const THttpsOptions about = AboutVersionRequestOptions();
    EXPECT_EQ(about.ConnectTimeout, 5000ms);
    EXPECT_EQ(about.ResponseTimeout, 5000ms);
    EXPECT_EQ(about.UserAgent, VersionCheckUserAgent());
}

// The two callers against a real server.
class VersionServiceTest : public ::testing::Test
{
protected:
    // One server serves the whole suite, so it is started once; each test's SetUp only checks that
    // it is still running and reports its Problem otherwise.
    static void SetUpTestSuite() { Server = new TLocalHttpsServer; }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(Server->IsRunning()) << Server->Problem().toStdString(); }

    // The address of a route that answers Text with status 200.
    static QString Saying(const QString &text)
    {
        // The text is percent-encoded into the route, so brackets and markup reach the server
        // intact; "[1.3]" becomes "say/%5B1.3%5D", the form the redirect and certificate cases
        // spell out by hand.
        return VersionCheckUrl(Server->Address(
            QStringLiteral("say/") + QString::fromLatin1(QUrl::toPercentEncoding(text))));
    }

    // How long a request waits for an answer: a server that answers gets plenty of time, since a
    // busy machine may take seconds; only the routes that never finish get the short limit, which
    // then bounds the test's wait.
    static constexpr std::chrono::milliseconds Answering = 10000ms;
    static constexpr std::chrono::milliseconds Hanging = 400ms;

    // The production settings with the given answer limit, trusting the test authority.
    static THttpsOptions Quick(THttpsOptions options, std::chrono::milliseconds responseTimeout)
    {
        // Only the limits and the extra authority change; redirects and the user agent stay as the
        // production options set them.
        options.ConnectTimeout = 5000ms;
        options.SendTimeout = 0ms;
        options.ResponseTimeout = responseTimeout;
        options.ExtraCaFile = Server->CaFile();
        return options;
    }

    static TVersionAnswer Footer(
        const QString &url, std::chrono::milliseconds responseTimeout = Answering)
    {
        // The footer's request also takes the user agent as an argument of its own, besides the
        // one in the options.
        return RequestFooterVersion(
            url, VersionCheckUserAgent(), Quick(FooterVersionRequestOptions(), responseTimeout));
    }

    static QString About(const QString &url, std::chrono::milliseconds responseTimeout = Answering)
    {
        return FetchLatestVersion(url, Quick(AboutVersionRequestOptions(), responseTimeout));
    }

    static inline TLocalHttpsServer *Server = nullptr;
};

TEST_F(VersionServiceTest, AnswersOfTheService)
{
    struct TCase
    {
        const char *Name;
        QString Url;
        const char *FooterResponse; // what the footer's request gives back
        const char *FooterError; // part of its error text; "" for none
        const char *About;
        std::chrono::milliseconds ResponseTimeout = Answering;
    };
    // 10485760 bytes is 10 × 1024 × 1024, an answer big enough for the footer's error to say
    // "larger than".
    const QString tenMegabytes = VersionCheckUrl(Server->Address(QStringLiteral("big/10485760")));
    // The footer gives back the raw body of a successful answer and an error text otherwise, while
    // About gives only a version it accepts, so a blank-padded or garbage body is a response for
    // the first and nothing for the second. Only the case that never answers uses the short limit,
    // which keeps its wait near 400 ms.
    const TCase cases[] = {
        {"newer", Saying(QStringLiteral("[1.3]")), "[1.3]", "", "1.3"},
        {"same", Saying(QStringLiteral("[1.2]")), "[1.2]", "", "1.2"},
        {"three pieces", Saying(QStringLiteral("[1.2.5]")), "[1.2.5]", "", "1.2.5"},
        {"blanks inside", Saying(QStringLiteral("[ 1.3 ]")), "[ 1.3 ]", "", ""},
        {"garbage", Saying(QStringLiteral("<html>oops</html>")), "<html>oops</html>", "", ""},
        {"not found", VersionCheckUrl(Server->Address(QStringLiteral("status/404"))), "",
            "HTTP 404 Not Found", ""},
        {"ten megabytes", tenMegabytes, "", "larger than", ""},
        {"never answers", VersionCheckUrl(Server->Address(QStringLiteral("silent/version"))), "",
            "No answer", "", Hanging},
        {"redirected", VersionCheckUrl(Server->Address(QStringLiteral("redirect/say/%5B1.3%5D"))),
            "[1.3]", "", "1.3"},
        {"wrong certificate name",
            VersionCheckUrl(
                Server->Address(QStringLiteral("say/%5B1.3%5D"), TLocalHttpsServer::WrongName)),
            "", "subject name", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TVersionAnswer footer = Footer(c.Url, c.ResponseTimeout);
        EXPECT_EQ(footer.ResponseText, QString::fromUtf8(c.FooterResponse));
        // A non-empty FooterError means the error text must contain it; an empty one means no
        // error at all.
        if (*c.FooterError)
            EXPECT_TRUE(footer.ErrorText.contains(QString::fromUtf8(c.FooterError)))
                << footer.ErrorText.toStdString();
        else
            EXPECT_TRUE(footer.ErrorText.isEmpty()) << footer.ErrorText.toStdString();
        EXPECT_EQ(About(c.Url, c.ResponseTimeout), QString::fromUtf8(c.About));
    }
}

// One byte at a time keeps the idle limit from ever running out: the whole request has a deadline
// of its own (connect + send + answer limits together), after which both checks give up.
TEST_F(VersionServiceTest, AnAnswerThatTricklesEndsAtTheRequestsDeadline)
{
    // Bytes every 50 ms against an idle limit 40 times as long: only the whole deadline can end it,
    // however slowly a busy machine runs the server.
    const QString url = VersionCheckUrl(Server->Address(QStringLiteral("trickle/50")));
    // With Quick's settings the whole request may take 5000 + 0 + 2000 = 7000 ms, while a byte
    // arrives every 50 ms against the 2000 ms idle limit, so only that deadline ends the request.
    const TVersionAnswer footer = Footer(url, 2000ms);
    EXPECT_TRUE(footer.ResponseText.isEmpty());
    EXPECT_TRUE(footer.ErrorText.contains(QStringLiteral("timed out")))
        << footer.ErrorText.toStdString();
    EXPECT_EQ(About(url, 2000ms), QString());
}

TEST_F(VersionServiceTest, AboutAcceptsOnlyStatus200)
{
    // The status route sends the body "[9.9]" with each of these codes, so the footer's response
    // shows that it accepts them while About returns nothing.
    for (const int status : {201, 203, 299}) {
        SCOPED_TRACE(status);
        const QString url
            = VersionCheckUrl(Server->Address(QStringLiteral("status/%1").arg(status)));
        EXPECT_EQ(About(url), QString());
        EXPECT_EQ(Footer(url).ResponseText, QStringLiteral("[9.9]")) << "the footer takes any 2xx";
    }
}

TEST_F(VersionServiceTest, ServiceAddressAndAuthorityComeFromTheEnvironment)
{
    // qgetenv gives a null array for an unset variable, which is what lets the restore below
    // choose between unsetting and putting back.
    const QByteArray savedAddress = qgetenv("CAPTURO_SERVICE_ADDRESS");
    const QByteArray savedCa = qgetenv("CAPTURO_CA_FILE");
    qputenv("CAPTURO_SERVICE_ADDRESS", Server->Address(QStringLiteral("say/%5B1.4%5D")).toUtf8());
    qputenv("CAPTURO_CA_FILE", Server->CaFile().toUtf8());
    // Called without arguments, FetchLatestVersion and VersionCheckUrl take the service address
    // from CAPTURO_SERVICE_ADDRESS, and the authority is read from CAPTURO_CA_FILE, as the two
    // results show.
    const QString withAuthority = FetchLatestVersion();
    const TVersionAnswer footer = RequestFooterVersion(VersionCheckUrl(), VersionCheckUserAgent());
    qunsetenv("CAPTURO_CA_FILE");
    // With the authority variable gone, the test certificate no longer verifies and the answer is
    // empty.
    const QString withoutAuthority = FetchLatestVersion();

    // The environment is put back before any check runs; CAPTURO_CA_FILE is already unset, so it
    // is only set again if it had a value before.
    savedAddress.isNull() ? qunsetenv("CAPTURO_SERVICE_ADDRESS")
                          : qputenv("CAPTURO_SERVICE_ADDRESS", savedAddress);
    if (!savedCa.isNull())
        qputenv("CAPTURO_CA_FILE", savedCa);

    EXPECT_EQ(withAuthority, QStringLiteral("1.4"));
    EXPECT_EQ(footer.ResponseText, QStringLiteral("[1.4]"));
    EXPECT_EQ(withoutAuthority, QString()) << "the test certificate is not trusted by itself";
}

} // namespace
