// The update check against a local server: the answers of the service, the download, its length
// and signature, the proxy, and that nothing is ever started unless all is well.

#include "update/UpdateCheck.h"
#include "update/SignatureCheck.h"
#include "update/UpdateAnswer.h"
#include "update/UpdateAvailableWindow.h"
#include "update/WebAddresses.h"

#include "UpdateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <algorithm>

#include <gtest/gtest.h>

namespace varnook {
namespace {

using test::THttpTestServer;
using test::TRequest;
using test::TResponse;

const QByteArray kPackage = QByteArray("MZ package of the next release ").repeated(64);

QByteArray Answer(const QByteArray &keys)
{
    return "; latest release\r\n[Varnook]\r\n" + keys;
}

struct TUpdateFixture : ::testing::Test
{
    TUpdateFixture() { test::TestApplication(); }

    // Services that record what the program would start and whether it closes.
    TUpdateCheckServices Services(const QString &serviceAddress)
    {
        TUpdateCheckServices s;
        s.Messages = &Messages;
        s.TempDir = Temp.path() + u'/';
        s.ServiceAddress = serviceAddress;
        s.PublicKey = Key.PublicPem();
        s.Build = 45;
        s.LaunchPause = 0;
        s.QuerySaveChanges = [this] {
            ++SaveQuestions;
            return SaveAnswer;
        };
        s.CloseMainWindow = [this] { ++Closes; };
        s.ShowUpdateAvailable = [this](const QString &current, const QString &latest) {
            Offered << current << latest;
            return AcceptOffer;
        };
        s.StartPackage = [this](const QString &file) {
            Started.append(file);
            return true;
        };
        return s;
    }
    QStringList SavedPackages() const
    {
        return QDir(Temp.path()).entryList({QStringLiteral("Varnook_*")}, QDir::Files);
    }
    void ExpectNothingStarted() const
    {
        EXPECT_TRUE(Started.isEmpty());
        EXPECT_EQ(Closes, 0);
        EXPECT_TRUE(SavedPackages().isEmpty());
    }

    test::TRecordedMessages Messages;
    test::TSigningKey Key;
    QTemporaryDir Temp;
    QStringList Offered;
    QStringList Started;
    int Closes = 0;
    int SaveQuestions = 0;
    bool SaveAnswer = true;
    bool AcceptOffer = true;
};

TEST_F(TUpdateFixture, RequestCarriesTheVersionWithAFourDigitBuild)
{
    THttpTestServer server([](const TRequest &) { return TResponse::Ok(Answer("version=1.0\r\n")); });
    TUpdateCheck check(Services(server.Base()));
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::UpToDate);
    ASSERT_EQ(server.Requests.size(), 1);
    const QUrl asked(QString::fromLatin1(server.Requests[0].Target()));
    EXPECT_EQ(asked.path(), QStringLiteral("/download/version.php"));
    const QString version = QUrlQuery(asked).queryItemValue(QStringLiteral("version"));
    EXPECT_TRUE(version.endsWith(QStringLiteral(".0045"))) << version.toStdString();
    EXPECT_EQ(version.count(u'.'), 3);
}

struct TAnswerCase
{
    const char *Name;
    TResponse Response;
    TUpdateOutcome Outcome;
    TMsgIcon Icon;
    const char *Message; // the start of the one message shown
};

class UpdateAnswers : public TUpdateFixture, public ::testing::WithParamInterface<TAnswerCase>
{
};

TEST_P(UpdateAnswers, NeverOfferAnythingToStart)
{
    const TAnswerCase &c = GetParam();
    THttpTestServer server([&c](const TRequest &) { return c.Response; });
    TUpdateCheckServices services = Services(server.Base());
    services.Timeout = 300; // the server that never answers
    TUpdateCheck check(services);
    EXPECT_EQ(check.CheckForUpdate(), c.Outcome);
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Icons[0], c.Icon);
    EXPECT_TRUE(Messages.Texts[0].startsWith(QString::fromUtf8(c.Message)))
        << Messages.Texts[0].toStdString();
    EXPECT_TRUE(Offered.isEmpty());
    EXPECT_EQ(server.Requests.size(), 1); // nothing downloaded
    ExpectNothingStarted();
}

const char *const kLatest = "You are running the latest version.";
const char *const kFailed =
    "An error occured...\r\n\r\nPlease check you have an internet connection and try again.";

INSTANTIATE_TEST_SUITE_P(
    Service, UpdateAnswers,
    ::testing::Values(
        TAnswerCase{"NoBuild", TResponse::Ok(Answer("version=9.0\r\nurl=http://127.0.0.1:1/p.exe\r\n")),
                    TUpdateOutcome::UpToDate, TMsgIcon::Information, kLatest},
        TAnswerCase{"BuildNotANumber",
                    TResponse::Ok(Answer("build=new\r\nversion=9.0\r\nurl=http://127.0.0.1:1/p.exe\r\n")),
                    TUpdateOutcome::UpToDate, TMsgIcon::Information, kLatest},
        TAnswerCase{"HigherBuildWithoutUrl", TResponse::Ok(Answer("build=99\r\nversion=9.0\r\n")),
                    TUpdateOutcome::UpToDate, TMsgIcon::Information, kLatest},
        TAnswerCase{"SameBuild",
                    TResponse::Ok(Answer("build=45\r\nversion=0.1\r\nurl=http://127.0.0.1:1/p.exe\r\n")),
                    TUpdateOutcome::UpToDate, TMsgIcon::Information, kLatest},
        TAnswerCase{"NotIniText", TResponse::Ok("<html><body>Moved</body></html>", "text/html"),
                    TUpdateOutcome::QueryFailed, TMsgIcon::Error, kFailed},
        TAnswerCase{"NotFound", TResponse::Status(404, "Not Found"), TUpdateOutcome::QueryFailed,
                    TMsgIcon::Error, kFailed},
        TAnswerCase{"NeverAnswers", TResponse::Never(), TUpdateOutcome::QueryFailed, TMsgIcon::Error,
                    kFailed}),
    [](const ::testing::TestParamInfo<TAnswerCase> &info) { return std::string(info.param.Name); });

TEST_F(TUpdateFixture, NoServerAtAllIsAQueryFailure)
{
    quint16 port = 0;
    {
        THttpTestServer closed([](const TRequest &) { return TResponse::Never(); });
        port = closed.Port();
    }
    TUpdateCheck check(Services(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::QueryFailed);
    ExpectNothingStarted();
}

// The service offers build 46 at /package.exe; the package answer and the signature vary.
struct TPackageCase
{
    const char *Name;
    std::function<TResponse(const QByteArray &)> Package;
    std::function<QByteArray(const test::TSigningKey &)> Signature; // base64 text of the answer
    TUpdateOutcome Outcome;
    const char *Message;
};

class UpdatePackages : public TUpdateFixture, public ::testing::WithParamInterface<TPackageCase>
{
};

TEST_P(UpdatePackages, RunOnlyWhatIsCompleteAndSignedByTheReleaseKey)
{
    const TPackageCase &c = GetParam();
    const QByteArray signature = c.Signature(Key);
    THttpTestServer server([&](const TRequest &request) {
        if (request.Target().startsWith("/download/version.php"))
            return TResponse::Ok(Answer("build=46\r\nversion=0.2 beta\r\nurl=" + server.Base().toLatin1() +
                                        "package.exe\r\nsignature=" + signature + "\r\n"));
        return c.Package(kPackage);
    });
    TUpdateCheck check(Services(server.Base()));
    EXPECT_EQ(check.CheckForUpdate(), c.Outcome);
    ASSERT_EQ(Offered.size(), 2);
    EXPECT_TRUE(Offered[0].endsWith(QStringLiteral(".0045")));
    EXPECT_EQ(Offered[1], QStringLiteral("0.2 beta"));
    EXPECT_EQ(SaveQuestions, 1);
    ASSERT_EQ(server.Requests.size(), 2);
    EXPECT_EQ(server.Requests[1].Target(), "/package.exe");
    if (c.Outcome == TUpdateOutcome::Started) {
        EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'|').toStdString();
        ASSERT_EQ(Started.size(), 1);
        EXPECT_EQ(Started[0], check.SavedPackage());
        EXPECT_TRUE(QFileInfo(Started[0]).fileName().startsWith(QStringLiteral("Varnook_")));
        EXPECT_TRUE(Started[0].endsWith(QStringLiteral(".exe")));
        QFile saved(Started[0]);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), kPackage);
        EXPECT_FALSE(saved.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        EXPECT_EQ(Closes, 1);
    } else {
        ASSERT_EQ(Messages.Texts.size(), 1);
        EXPECT_EQ(Messages.Icons[0], TMsgIcon::Error);
        EXPECT_TRUE(Messages.Texts[0].contains(QString::fromUtf8(c.Message)))
            << Messages.Texts[0].toStdString();
        ExpectNothingStarted();
    }
}

QByteArray GoodSignature(const test::TSigningKey &key)
{
    return key.Sign(kPackage).toBase64();
}

INSTANTIATE_TEST_SUITE_P(
    Download, UpdatePackages,
    ::testing::Values(
        TPackageCase{"Good", [](const QByteArray &p) { return TResponse::Ok(p, "application/octet-stream"); },
                     GoodSignature, TUpdateOutcome::Started, ""},
        TPackageCase{"Truncated", [](const QByteArray &p) { return TResponse::Truncated(p, p.size() / 2); },
                     GoodSignature, TUpdateOutcome::DownloadFailed, "could not be downloaded"},
        TPackageCase{"WrongSignature", [](const QByteArray &p) { return TResponse::Ok(p); },
                     [](const test::TSigningKey &key) { return key.Sign("another file").toBase64(); },
                     TUpdateOutcome::VerifyFailed, "valid signature"},
        TPackageCase{"SignedByAnotherKey", [](const QByteArray &p) { return TResponse::Ok(p); },
                     [](const test::TSigningKey &) { return test::TSigningKey().Sign(kPackage).toBase64(); },
                     TUpdateOutcome::VerifyFailed, "valid signature"},
        TPackageCase{"ChangedAfterSigning",
                     [](const QByteArray &p) {
                         QByteArray changed = p;
                         changed[10] = 'X';
                         return TResponse::Ok(changed);
                     },
                     GoodSignature, TUpdateOutcome::VerifyFailed, "valid signature"},
        TPackageCase{"NoSignature", [](const QByteArray &p) { return TResponse::Ok(p); },
                     [](const test::TSigningKey &) { return QByteArray(); }, TUpdateOutcome::VerifyFailed,
                     "no signature"},
        TPackageCase{"SignatureNotBase64", [](const QByteArray &p) { return TResponse::Ok(p); },
                     [](const test::TSigningKey &) { return QByteArray("%%%not*base64%%%"); },
                     TUpdateOutcome::VerifyFailed, "valid signature"},
        TPackageCase{"NotFound", [](const QByteArray &) { return TResponse::Status(404, "Not Found"); },
                     GoodSignature, TUpdateOutcome::DownloadFailed, "could not be downloaded"}),
    [](const ::testing::TestParamInfo<TPackageCase> &info) { return std::string(info.param.Name); });

TEST_F(TUpdateFixture, DecliningTheOfferOrTheSaveQuestionDownloadsNothing)
{
    THttpTestServer server([&](const TRequest &) {
        return TResponse::Ok(
            Answer("build=46\r\nversion=0.2\r\nurl=" + server.Base().toLatin1() + "p.exe\r\n"));
    });
    AcceptOffer = false;
    EXPECT_EQ(TUpdateCheck(Services(server.Base())).CheckForUpdate(), TUpdateOutcome::Declined);
    EXPECT_EQ(SaveQuestions, 0);
    AcceptOffer = true;
    SaveAnswer = false;
    EXPECT_EQ(TUpdateCheck(Services(server.Base())).CheckForUpdate(), TUpdateOutcome::Declined);
    EXPECT_EQ(SaveQuestions, 1);
    EXPECT_EQ(server.Requests.size(), 2); // the two queries only
    EXPECT_TRUE(Messages.Texts.isEmpty());
    ExpectNothingStarted();
}

TEST_F(TUpdateFixture, RequestsGoThroughTheProxyOfThePreferencesWithItsCredentials)
{
    const QByteArray service = "http://update.varnook.invalid/";
    const QByteArray signature = Key.Sign(kPackage).toBase64();
    THttpTestServer proxy([&](const TRequest &request) {
        if (request.Headers.value("proxy-authorization") != "Basic " + QByteArray("jane:s3cret").toBase64())
            return TResponse::Status(407, "Proxy Authentication Required",
                                     "Proxy-Authenticate: Basic realm=\"test\"\r\n");
        if (request.Target().startsWith(service + "download/version.php"))
            return TResponse::Ok(Answer("build=46\r\nversion=0.2\r\nurl=" + service +
                                        "pkg.exe\r\nsignature=" + signature + "\r\n"));
        if (request.Target() == service + "pkg.exe")
            return TResponse::Ok(kPackage);
        return TResponse::Status(404, "Not Found");
    });
    TUpdateCheckServices services = Services(QString::fromLatin1(service));
    services.Proxy.Server = QStringLiteral("127.0.0.1");
    services.Proxy.Port = proxy.Port();
    services.Proxy.Username = QStringLiteral("jane");
    services.Proxy.Password = QStringLiteral("s3cret");
    services.Proxy.BasicAuth = true;
    TUpdateCheck check(services);
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::Started) << Messages.Texts.join(u'|').toStdString();
    QList<QByteArray> targets;
    for (const TRequest &r : proxy.Requests)
        targets.append(r.Target());
    EXPECT_TRUE(targets.contains(service + "pkg.exe"));
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const QByteArray &t) {
        return t.startsWith(service + "download/version.php");
    }));
}

TEST(UpdateAnswer, ReadsTheKeysOfItsSectionOnly)
{
    const auto answer = ParseUpdateAnswer("[Other]\nbuild=7\n[varnook]\nBUILD = 12\nversion= 1.2 \n"
                                          "url=https://x/y.exe\nsignature=abc=\n");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Build, 12);
    EXPECT_EQ(answer->Version, QStringLiteral("1.2"));
    EXPECT_EQ(answer->Url, QStringLiteral("https://x/y.exe"));
    EXPECT_EQ(answer->Signature, QStringLiteral("abc="));
    EXPECT_FALSE(ParseUpdateAnswer("build=12\n"));
    EXPECT_FALSE(ParseUpdateAnswer(QByteArray()));
}

TEST(SignatureCheck, AcceptsOnlyTheSignerAndTheBytesSigned)
{
    test::TSigningKey key;
    const QByteArray data = "payload";
    const QByteArray good = key.Sign(data);
    EXPECT_TRUE(VerifyEd25519(data, good, key.PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data + 'x', good, key.PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data, good.left(63), key.PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data, good, test::TSigningKey().PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data, good, "not a key"));
    EXPECT_FALSE(VerifyEd25519(data, good, ReleasePublicKey()));
    EXPECT_TRUE(ReleasePublicKey().startsWith("-----BEGIN PUBLIC KEY-----"));
}

TEST_F(TUpdateFixture, LengthMustMatchTheAnnouncement)
{
    TUpdateCheck check(Services(QStringLiteral("http://127.0.0.1:1/")));
    const QString signature = QString::fromLatin1(Key.Sign(kPackage).toBase64());
    TDownloadResult download{kPackage, kPackage.size(), {}};
    EXPECT_EQ(check.VerifyDownload(download, signature), QString());
    download.AnnouncedLength = kPackage.size() - 1;
    EXPECT_FALSE(check.VerifyDownload(download, signature).isEmpty());
    download.AnnouncedLength = -1;
    EXPECT_FALSE(check.VerifyDownload(download, signature).isEmpty());
}

TEST_F(TUpdateFixture, PackageNameKeepsOnlyAPlainExtension)
{
    TUpdateCheck check(Services(QStringLiteral("http://127.0.0.1:1/")));
    EXPECT_TRUE(check.PackageFileName(QUrl(QStringLiteral("https://x/a/Varnook-0.2.deb")))
                    .contains(QRegularExpression(QStringLiteral("^Varnook_\\d+\\.deb$"))));
    EXPECT_TRUE(check.PackageFileName(QUrl(QStringLiteral("https://x/a/setup.e%2Fx%20e")))
                    .contains(QRegularExpression(QStringLiteral("^Varnook_\\d+\\.exe$"))));
    EXPECT_TRUE(check.PackageFileName(QUrl(QStringLiteral("https://x/get.php?id=3")))
                    .contains(QRegularExpression(QStringLiteral("^Varnook_\\d+\\.php$"))));
}

TEST_F(TUpdateFixture, UpdateWindowShowsBothVersionsAndOpensTheHistory)
{
    QStringList opened;
    TfrmUpdateAvailable window(QStringLiteral("0.1.0.0045"), QStringLiteral("0.2.0.0046"),
                               [&](const QString &page) { opened.append(page); });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Update"));
    EXPECT_EQ(window.lblVersionCurrent->text(), QStringLiteral("0.1.0.0045"));
    EXPECT_EQ(window.lblVersionLatest->text(), QStringLiteral("0.2.0.0046"));
    emit window.lblHistory->linkActivated(VersionHistoryAddress());
    EXPECT_EQ(opened, QStringList{VersionHistoryAddress()});
    EXPECT_TRUE(VersionHistoryAddress().endsWith(QStringLiteral("history.html")));
}

} // namespace
} // namespace varnook
