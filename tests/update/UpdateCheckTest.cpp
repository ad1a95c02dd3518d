// The update check against a local server: the answers of the service and their signature, the
// download, its length and hash, the proxy, and that nothing is ever started unless all is well.

#include "update/UpdateCheck.h"
#include "update/PrivatePackageFile.h"
#include "update/SignatureCheck.h"
#include "update/UpdateAnswer.h"
#include "update/UpdateAvailableWindow.h"
#include "update/WebAddresses.h"

#include "UpdateTestSupport.h"

#include "../TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <chrono>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace varnook {
namespace {

using test::THttpTestServer;
using test::TRequest;
using test::TResponse;

// The access bits of a file or folder, as the system keeps them.
unsigned Mode(const QString &path)
{
    // lstat reports on a link itself, not on what it points at. The mask keeps the permission bits
    // plus the set-id and sticky bits. On failure 0xFFFF is returned, which no masked mode can
    // equal, so a missing path never matches 0700 or 0600.
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}

// Sixty-four copies of a 31-byte phrase give a 1984-byte package. Every length, hash and signature
// below is taken from these bytes.
const QByteArray kPackage = QByteArray("MZ package of the next release ").repeated(64);
// When the running build was made, for every test: answers are signed an hour later.
constexpr qint64 kBuildTime = 1750000000;

QByteArray Answer(const QByteArray &keys)
{
    // Every answer starts with a comment line and the section header and uses CRLF line ends, the
    // way the service writes it.
    return "; latest release\r\n[Varnook]\r\n" + keys;
}

// The release, as the release side describes and signs it.
TUpdateAnswer Release(const QString &url, const QByteArray &package = kPackage)
{
    // Build 46 is one above the fixture's running build 45, so the release counts as newer. Length
    // and SHA-256 come from the package the server will send, and Issued is 3600 seconds after
    // kBuildTime.
    TUpdateAnswer a;
    a.Build = 46;
    a.Version = QStringLiteral("0.2 beta");
    a.Url = url;
    a.File = QStringLiteral("Varnook-0.2-setup.exe");
    a.Length = package.size();
    a.Sha256 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
    a.Issued = kBuildTime + 3600;
    a.Platform = ThisUpdatePlatform();
    return a;
}

// The bytes the release side signs, written out here as its printf command writes them.
QByteArray ReleaseSideText(const TUpdateAnswer &a)
{
    // Only these eight lines are signed, each ending in LF and in this order. url and signature
    // are not among them, so the package address can differ without touching the signature.
    return "Varnook update\nbuild=" + QByteArray::number(a.Build) + "\nversion=" + a.Version.toUtf8() +
           "\nfile=" + a.File.toUtf8() + "\nlength=" + QByteArray::number(a.Length) +
           "\nsha256=" + a.Sha256.toLatin1() + "\nissued=" + QByteArray::number(a.Issued) +
           "\nplatform=" + a.Platform.toUtf8() + "\n";
}

QByteArray Sign(const test::TSigningKey &key, const TUpdateAnswer &a)
{
    // The raw signature is sent base64 encoded, as the answer's signature key carries it.
    return key.Sign(ReleaseSideText(a)).toBase64();
}

QByteArray AnswerText(const TUpdateAnswer &a, const QByteArray &signature)
{
    // The answer repeats the signed fields and adds url and signature, all under the section
    // header with CRLF line ends.
    return Answer("build=" + QByteArray::number(a.Build) + "\r\nversion=" + a.Version.toUtf8() +
                  "\r\nurl=" + a.Url.toUtf8() + "\r\nfile=" + a.File.toUtf8() +
                  "\r\nlength=" + QByteArray::number(a.Length) + "\r\nsha256=" + a.Sha256.toLatin1() +
                  "\r\nissued=" + QByteArray::number(a.Issued) + "\r\nplatform=" + a.Platform.toUtf8() +
                  "\r\nsignature=" + signature + "\r\n");
}

struct TUpdateFixture : ::testing::Test
{
    TUpdateFixture() { test::TestApplication(); }

    // Services that record what the program would start and whether it closes.
    TUpdateCheckServices Services(const QString &serviceAddress)
    {
        // Each service hook records its call in a fixture field instead of asking the user or
        // starting anything. The answers it gives come from SaveAnswer and AcceptOffer.
        TUpdateCheckServices s;
        s.Messages = &Messages;
        // The package is saved under the test's own temporary folder, given with a trailing slash.
        s.TempDir = Temp.path() + u'/';
        s.ServiceAddress = serviceAddress;
        s.PublicKey = Key.PublicPem();
        // Build 45 and kBuildTime describe the running program, and every answer is judged against
        // them.
        s.Build = 45;
        s.BuildTime = kBuildTime;
        s.LaunchPause = 0;
        s.QuerySaveChanges = [this] {
            ++SaveQuestions;
            return SaveAnswer;
        };
        s.CloseMainWindow = [this] { ++Closes; };
        // Each offer appends two entries, the current and the latest version, so one offer makes
        // Offered two long.
        s.ShowUpdateAvailable = [this](const QString &current, const QString &latest) {
            Offered << current << latest;
            return AcceptOffer;
        };
        // Returns success without running the file, so a test sees what would have been started.
        s.StartPackage = [this](const QString &file) {
            Started.append(file);
            return true;
        };
        return s;
    }
    // Packages, and the private folders made for them, left in the temporary folder.
    QStringList SavedPackages() const
    {
        // Matches both saved package names and the private folders made for them.
        return QDir(Temp.path())
            .entryList({QStringLiteral("Varnook_*"), QStringLiteral("Varnook-update-*")},
                       QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
    // Nothing was started, the main window was never closed, and no package or folder was left
    // behind.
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
    // A test sets these to false before a check to refuse the save question or the offer.
    bool SaveAnswer = true;
    bool AcceptOffer = true;
};

TEST_F(TUpdateFixture, RequestCarriesTheVersionWithAFourDigitBuild)
{
    // The answer has a version but no build, so the check ends as up to date after the one query.
    THttpTestServer server([](const TRequest &) { return TResponse::Ok(Answer("version=1.0\r\n")); });
    TUpdateCheck check(Services(server.Base()));
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::UpToDate);
    ASSERT_EQ(server.Requests.size(), 1);
    // The request target is a path with a query, parsed here as a relative URL.
    const QUrl asked(QString::fromLatin1(server.Requests[0].Target()));
    EXPECT_EQ(asked.path(), QStringLiteral("/download/version.php"));
    const QString version = QUrlQuery(asked).queryItemValue(QStringLiteral("version"));
    // Build 45 is written with four digits after the third dot, giving a four-part version that
    // ends in .0045.
    EXPECT_TRUE(version.endsWith(QStringLiteral(".0045"))) << version.toStdString();
    EXPECT_EQ(version.count(u'.'), 3);
    // The platform of this build is sent as well.
    EXPECT_EQ(QUrlQuery(asked).queryItemValue(QStringLiteral("platform")), ThisUpdatePlatform());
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

// Whatever the service answers here, the check must end after one query with one message, no
// offer, and nothing saved or started.
TEST_P(UpdateAnswers, NeverOfferAnythingToStart)
{
    const TAnswerCase &c = GetParam();
    THttpTestServer server([&c](const TRequest &) { return c.Response; });
    TUpdateCheckServices services = Services(server.Base());
    // The timeout is shortened for the server that never answers, so that case ends as a failed
    // query without a long wait.
    services.Timeout = 300; // the server that never answers
    TUpdateCheck check(services);
    EXPECT_EQ(check.CheckForUpdate(), c.Outcome);
    // Every case shows exactly one message, with the icon and opening text of its case.
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Icons[0], c.Icon);
    EXPECT_TRUE(Messages.Texts[0].startsWith(QString::fromUtf8(c.Message)))
        << Messages.Texts[0].toStdString();
    EXPECT_TRUE(Offered.isEmpty());
    // A single request means the package address was never fetched.
    EXPECT_EQ(server.Requests.size(), 1); // nothing downloaded
    ExpectNothingStarted();
}

const char *const kLatest = "You are running the latest version.";
// The texts must match the start of the message exactly, including their CRLF breaks.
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
    // The server lives only inside the braces, to get a port. Once it is gone nothing listens
    // there, so the check's request finds no server.
    quint16 port = 0;
    {
        THttpTestServer closed([](const TRequest &) { return TResponse::Never(); });
        port = closed.Port();
    }
    TUpdateCheck check(Services(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::QueryFailed);
    ExpectNothingStarted();
}

// The answer is changed before or after the release key signed it: nothing is offered.
struct TOfferCase
{
    const char *Name;
    // BeforeSigning changes an answer that is then signed, so the signature is valid and the
    // content itself must be refused. AfterSigning changes the answer or the signature after
    // signing, so the signed text no longer matches.
    std::function<void(TUpdateAnswer &)> BeforeSigning;
    std::function<void(TUpdateAnswer &, QByteArray &ASignature)> AfterSigning;
    const char *Message;
};

class UpdateOffers : public TUpdateFixture, public ::testing::WithParamInterface<TOfferCase>
{
};

// Apart from each case's change the answer is a good release, so that change is the only reason
// for the failure.
TEST_P(UpdateOffers, OfferOnlyWhatTheReleaseKeySigned)
{
    const TOfferCase &c = GetParam();
    // The answer is rebuilt for each request. server is used inside its own handler, which runs
    // only when a request comes in, after construction.
    THttpTestServer server([&](const TRequest &) {
        TUpdateAnswer a = Release(server.Base() + QStringLiteral("package.exe"));
        if (c.BeforeSigning)
            c.BeforeSigning(a);
        QByteArray signature = Sign(Key, a);
        if (c.AfterSigning)
            c.AfterSigning(a, signature);
        return TResponse::Ok(AnswerText(a, signature));
    });
    TUpdateCheck check(Services(server.Base()));
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::VerifyFailed);
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Icons[0], TMsgIcon::Error);
    EXPECT_TRUE(Messages.Texts[0].contains(QString::fromUtf8(c.Message))) << Messages.Texts[0].toStdString();
    EXPECT_TRUE(Offered.isEmpty());
    // No save question is asked either: the answer is refused before the user is asked to save
    // changes.
    EXPECT_EQ(SaveQuestions, 0);
    EXPECT_EQ(server.Requests.size(), 1); // nothing downloaded
    ExpectNothingStarted();
}

// Cases that change the answer after signing must fail at the signature, giving "valid signature".
// Cases that change it before signing pass the signature and are refused for what the signed
// fields say. These are an issue time before the build, another platform or none, a file the
// program will not install, a path in place of a name, a length over the download limit, or a hash
// that is no hash.
INSTANTIATE_TEST_SUITE_P(
    Answer, UpdateOffers,
    ::testing::Values(
        TOfferCase{"NoSignature", {}, [](TUpdateAnswer &, QByteArray &sig) { sig.clear(); }, "no signature"},
        TOfferCase{"SignatureNotBase64",
                   {},
                   [](TUpdateAnswer &, QByteArray &sig) { sig = "%%%not*base64%%%"; },
                   "valid signature"},
        TOfferCase{"SignedByAnotherKey",
                   {},
                   [](TUpdateAnswer &a, QByteArray &sig) { sig = Sign(test::TSigningKey(), a); },
                   "valid signature"},
        TOfferCase{"OlderReleaseOfferedAsNewer", [](TUpdateAnswer &a) { a.Build = 44; },
                   [](TUpdateAnswer &a, QByteArray &) { a.Build = 46; }, "valid signature"},
        TOfferCase{"VersionChanged",
                   {},
                   [](TUpdateAnswer &a, QByteArray &) { a.Version = QStringLiteral("9.9"); },
                   "valid signature"},
        TOfferCase{
            "FileNameChanged",
            {},
            [](TUpdateAnswer &a, QByteArray &) { a.File = QStringLiteral("Varnook-0.2-setup.desktop"); },
            "valid signature"},
        TOfferCase{
            "LengthChanged", {}, [](TUpdateAnswer &a, QByteArray &) { ++a.Length; }, "valid signature"},
        TOfferCase{"HashChanged",
                   {},
                   [](TUpdateAnswer &a, QByteArray &) {
                       // This is the hash of other bytes, still 64 hex digits, so only the
                       // signature can reveal the change.
                       a.Sha256 = QString::fromLatin1(
                           QCryptographicHash::hash("other", QCryptographicHash::Sha256).toHex());
                   },
                   "valid signature"},
        TOfferCase{"IssuedChanged",
                   {},
                   [](TUpdateAnswer &a, QByteArray &) { a.Issued += 86400; },
                   "valid signature"},
        TOfferCase{"PlatformChanged",
                   {},
                   [](TUpdateAnswer &a, QByteArray &) { a.Platform = QStringLiteral("windows-x86_64"); },
                   "valid signature"},
        TOfferCase{"IssueAndPlatformDropped",
                   {},
                   [](TUpdateAnswer &a, QByteArray &) {
                       // -1 and empty are what ParseUpdateAnswer gives for missing issued and
                       // platform keys. Dropping both is therefore caught by the signature too.
                       a.Issued = -1;
                       a.Platform.clear();
                   },
                   "valid signature"},
        TOfferCase{"SignedBeforeThisBuild",
                   [](TUpdateAnswer &a) { a.Issued = kBuildTime - 1; },
                   {},
                   "before this build was made"},
        TOfferCase{"SignedForAnotherSystem",
                   [](TUpdateAnswer &a) { a.Platform = QStringLiteral("windows-x86_64"); },
                   {},
                   "is for windows-x86_64, not for this system"},
        TOfferCase{
            "SignedForNoSystem", [](TUpdateAnswer &a) { a.Platform.clear(); }, {}, "not for this system"},
        TOfferCase{"SignedScript",
                   [](TUpdateAnswer &a) { a.File = QStringLiteral("install.sh"); },
                   {},
                   "cannot install: install.sh"},
        TOfferCase{"SignedPathInsteadOfAName",
                   [](TUpdateAnswer &a) { a.File = QStringLiteral("../../setup.exe"); },
                   {},
                   "cannot install"},
        TOfferCase{"SignedLengthOverTheLimit",
                   [](TUpdateAnswer &a) { a.Length = TfrmDownload::MaxSize + 1; },
                   {},
                   "announces a package of"},
        TOfferCase{"SignedHashNotAHash",
                   [](TUpdateAnswer &a) { a.Sha256 = QStringLiteral("abc"); },
                   {},
                   "no valid hash"}),
    [](const ::testing::TestParamInfo<TOfferCase> &info) { return std::string(info.param.Name); });

// The service offers the signed release at an address with no package extension; what the
// address serves varies.
struct TPackageCase
{
    const char *Name;
    // Receives the signed package bytes and returns what the download address serves instead.
    std::function<TResponse(const QByteArray &)> Package;
    TUpdateOutcome Outcome;
    const char *Message;
};

class UpdatePackages : public TUpdateFixture, public ::testing::WithParamInterface<TPackageCase>
{
};

// The answer is always validly signed; only the bytes served at the package address vary.
TEST_P(UpdatePackages, RunOnlyTheCompletePackageThatWasSigned)
{
    const TPackageCase &c = GetParam();
    THttpTestServer server([&](const TRequest &request) {
        // The query goes to /download/version.php, and every other request is the download.
        if (request.Target().startsWith("/download/version.php")) {
            // get.php?id=3 has no package extension, so the saved file's extension can only come
            // from the signed file name.
            const TUpdateAnswer a = Release(server.Base() + QStringLiteral("get.php?id=3"));
            return TResponse::Ok(AnswerText(a, Sign(Key, a)));
        }
        return c.Package(kPackage);
    });
    TUpdateCheck check(Services(server.Base()));
    EXPECT_EQ(check.CheckForUpdate(), c.Outcome);
    // Every case reaches the offer and the save question before the download. The offer shows the
    // current version ending in .0045 and the signed "0.2 beta".
    ASSERT_EQ(Offered.size(), 2);
    EXPECT_TRUE(Offered[0].endsWith(QStringLiteral(".0045")));
    EXPECT_EQ(Offered[1], QStringLiteral("0.2 beta"));
    EXPECT_EQ(SaveQuestions, 1);
    ASSERT_EQ(server.Requests.size(), 2);
    EXPECT_EQ(server.Requests[1].Target(), "/get.php?id=3");
    if (c.Outcome == TUpdateOutcome::Started) {
        EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'|').toStdString();
        ASSERT_EQ(Started.size(), 1);
        EXPECT_EQ(Started[0], check.SavedPackage());
        // The program's own name, with the extension of the signed file name, not the address's.
        EXPECT_TRUE(QFileInfo(Started[0])
                        .fileName()
                        .contains(QRegularExpression(QStringLiteral("^Varnook_\\d+\\.exe$"))))
            << Started[0].toStdString();
        QFile saved(Started[0]);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The saved file holds the full 1984-byte package.
        EXPECT_EQ(saved.readAll(), kPackage);
        // No execute bit is set on the saved file, for the owner, the group or others.
        EXPECT_FALSE(saved.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        // The main window is asked to close exactly once.
        EXPECT_EQ(Closes, 1);
    } else {
        ASSERT_EQ(Messages.Texts.size(), 1);
        EXPECT_EQ(Messages.Icons[0], TMsgIcon::Error);
        EXPECT_TRUE(Messages.Texts[0].contains(QString::fromUtf8(c.Message)))
            << Messages.Texts[0].toStdString();
        // A refused download leaves nothing behind and starts nothing.
        ExpectNothingStarted();
    }
}

// Truncated stops after half the bytes. The changed package keeps its length and differs at one
// byte, and the other complete package is 7 bytes short. The next case announces 1985 bytes, one
// above the signed 1984, while only 10 follow. 404 serves nothing.
INSTANTIATE_TEST_SUITE_P(
    Download, UpdatePackages,
    ::testing::Values(
        TPackageCase{"Good", [](const QByteArray &p) { return TResponse::Ok(p, "application/octet-stream"); },
                     TUpdateOutcome::Started, ""},
        TPackageCase{"Truncated", [](const QByteArray &p) { return TResponse::Truncated(p, p.size() / 2); },
                     TUpdateOutcome::DownloadFailed, "could not be downloaded"},
        TPackageCase{"ChangedAfterSigning",
                     [](const QByteArray &p) {
                         QByteArray changed = p;
                         // Byte 10 is a space and becomes X. The length is unchanged, so only the
                         // hash can catch it.
                         changed[10] = 'X';
                         return TResponse::Ok(changed);
                     },
                     TUpdateOutcome::VerifyFailed, "not the package the Varnook project signed"},
        TPackageCase{"AnotherCompletePackage",
                     [](const QByteArray &p) { return TResponse::Ok(p.left(p.size() - 7)); },
                     TUpdateOutcome::VerifyFailed, "bytes of the signed package"},
        TPackageCase{"AnnouncedLongerThanSigned",
                     [](const QByteArray &p) { return TResponse::Announcing(p.size() + 1, p.left(10)); },
                     TUpdateOutcome::DownloadFailed, "larger than expected"},
        TPackageCase{"NotFound", [](const QByteArray &) { return TResponse::Status(404, "Not Found"); },
                     TUpdateOutcome::DownloadFailed, "could not be downloaded"}),
    [](const ::testing::TestParamInfo<TPackageCase> &info) { return std::string(info.param.Name); });

TEST_F(TUpdateFixture, DecliningTheOfferOrTheSaveQuestionDownloadsNothing)
{
    // Every request gets the signed answer, and neither check gets as far as a download.
    THttpTestServer server([&](const TRequest &) {
        const TUpdateAnswer a = Release(server.Base() + QStringLiteral("p.exe"));
        return TResponse::Ok(AnswerText(a, Sign(Key, a)));
    });
    AcceptOffer = false;
    // Refusing the offer ends the check before the save question is asked.
    EXPECT_EQ(TUpdateCheck(Services(server.Base())).CheckForUpdate(), TUpdateOutcome::Declined);
    EXPECT_EQ(SaveQuestions, 0);
    AcceptOffer = true;
    SaveAnswer = false;
    // Accepting the offer but refusing to save ends the check after the one question.
    EXPECT_EQ(TUpdateCheck(Services(server.Base())).CheckForUpdate(), TUpdateOutcome::Declined);
    EXPECT_EQ(SaveQuestions, 1);
    EXPECT_EQ(server.Requests.size(), 2); // the two queries only
    EXPECT_TRUE(Messages.Texts.isEmpty());
    ExpectNothingStarted();
}

TEST_F(TUpdateFixture, RequestsGoThroughTheProxyOfThePreferencesWithItsCredentials)
{
    // Names under .invalid never resolve, so the check can only succeed through the proxy.
    const QByteArray service = "http://update.varnook.invalid/";
    const TUpdateAnswer release = Release(QString::fromLatin1(service + "pkg.exe"));
    THttpTestServer proxy([&](const TRequest &request) {
        // Without the right Basic credentials the proxy answers 407 with a challenge. The
        // credentials are base64 of the user name and password joined by a colon. The check must
        // still end Started, so the credentials were sent.
        if (request.Headers.value("proxy-authorization") != "Basic " + QByteArray("jane:s3cret").toBase64())
            return TResponse::Status(407, "Proxy Authentication Required",
                                     "Proxy-Authenticate: Basic realm=\"test\"\r\n");
        // Through a proxy the request target is the full address, so it is compared with the
        // service address in front.
        if (request.Target().startsWith(service + "download/version.php"))
            return TResponse::Ok(AnswerText(release, Sign(Key, release)));
        if (request.Target() == service + "pkg.exe")
            return TResponse::Ok(kPackage);
        return TResponse::Status(404, "Not Found");
    });
    TUpdateCheckServices services = Services(QString::fromLatin1(service));
    services.Proxy.Server = QStringLiteral("127.0.0.1");
    services.Proxy.Port = proxy.Port();
    services.Proxy.Username = QStringLiteral("jane");
    services.Proxy.Password = QStringLiteral("s3cret");
    // Basic authentication, with the user name and password of the preferences.
    services.Proxy.BasicAuth = true;
    TUpdateCheck check(services);
    EXPECT_EQ(check.CheckForUpdate(), TUpdateOutcome::Started) << Messages.Texts.join(u'|').toStdString();
    QList<QByteArray> targets;
    for (const TRequest &r : proxy.Requests)
        targets.append(r.Target());
    // Both the query and the package went through the proxy.
    EXPECT_TRUE(targets.contains(service + "pkg.exe"));
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const QByteArray &t) {
        return t.startsWith(service + "download/version.php");
    }));
}

TEST(UpdateAnswer, ReadsTheKeysOfItsSectionOnlyAndSignsThemAsTheReleaseSideDoes)
{
    // The build of the [Other] section is ignored. Section and key names match in any case, and
    // spaces around values are trimmed. "%1" stays plain text and the hash is lowercased. The
    // signature keeps its trailing '=' because only the first '=' divides key from value.
    const auto answer = ParseUpdateAnswer("[Other]\nbuild=7\n[varnook]\nBUILD = 12\nversion= 1.2 %1\n"
                                          "url=https://x/y.exe\nfile=Varnook-1.2.exe\nlength= 2048 \n"
                                          "sha256=ABCDEF\nissued= 1750003600 \nplatform=linux-x86_64\n"
                                          "signature=abc=\n");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Build, 12);
    EXPECT_EQ(answer->Version, QStringLiteral("1.2 %1"));
    EXPECT_EQ(answer->Url, QStringLiteral("https://x/y.exe"));
    EXPECT_EQ(answer->File, QStringLiteral("Varnook-1.2.exe"));
    EXPECT_EQ(answer->Length, 2048);
    EXPECT_EQ(answer->Sha256, QStringLiteral("abcdef"));
    EXPECT_EQ(answer->Signature, QStringLiteral("abc="));
    EXPECT_EQ(answer->Issued, 1750003600);
    EXPECT_EQ(answer->Platform, QStringLiteral("linux-x86_64"));
    // The program's signed text must equal the one the release side writes.
    EXPECT_EQ(SignedUpdateText(*answer), ReleaseSideText(*answer));
    EXPECT_EQ(SignedUpdateText(*answer),
              "Varnook update\nbuild=12\nversion=1.2 %1\nfile=Varnook-1.2.exe\nlength=2048\n"
              "sha256=abcdef\nissued=1750003600\nplatform=linux-x86_64\n");

    // An answer with no file, issued or platform keys and a length that is not a number still
    // parses. The missing or bad numbers read as -1 and the missing strings as empty.
    const auto older = ParseUpdateAnswer("[Varnook]\nbuild=12\nversion=1.2\nurl=https://x/y.exe\n"
                                         "length=big\n");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->Length, -1);
    EXPECT_EQ(older->Issued, -1);
    EXPECT_TRUE(older->Platform.isEmpty());
    EXPECT_TRUE(older->File.isEmpty());
    // Keys outside any section, or no text at all, give no answer.
    EXPECT_FALSE(ParseUpdateAnswer("build=12\n"));
    EXPECT_FALSE(ParseUpdateAnswer(QByteArray()));
}

TEST(SignatureCheck, AcceptsOnlyTheSignerAndTheBytesSigned)
{
    test::TSigningKey key;
    const QByteArray data = "payload";
    const QByteArray good = key.Sign(data);
    // The one good case: the same bytes, the whole signature and the signer's key.
    EXPECT_TRUE(VerifyEd25519(data, good, key.PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data + 'x', good, key.PublicPem()));
    // One byte short of a full 64-byte Ed25519 signature.
    EXPECT_FALSE(VerifyEd25519(data, good.left(63), key.PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data, good, test::TSigningKey().PublicPem()));
    EXPECT_FALSE(VerifyEd25519(data, good, "not a key"));
    // The built-in release key rejects a test key's signature. It is PEM text.
    EXPECT_FALSE(VerifyEd25519(data, good, ReleasePublicKey()));
    EXPECT_TRUE(ReleasePublicKey().startsWith("-----BEGIN PUBLIC KEY-----"));
}

TEST_F(TUpdateFixture, DownloadMustBeWhatWasAnnouncedAndSigned)
{
    // The check object is used only for its verify method, and the port-1 address is never
    // contacted.
    TUpdateCheck check(Services(QStringLiteral("http://127.0.0.1:1/")));
    const TUpdateAnswer release = Release(QStringLiteral("http://127.0.0.1:1/p.exe"));
    QByteArray swapped = kPackage;
    // "MZ" becomes "ZM": the same length, other bytes.
    std::swap(swapped[0], swapped[1]);
    struct Case
    {
        const char *Name;
        TDownloadResult Download;
        bool Good;
    };
    // Only the first case passes, with bytes as signed, an announced length equal to the signed
    // 1984 and no error. The rest fail: announced one byte short, not announced (-1), a complete
    // but 100-byte download, swapped bytes, or a transfer error with the right bytes.
    const Case cases[] = {
        {"as signed", {kPackage, kPackage.size(), {}}, true},
        {"announced shorter", {kPackage, kPackage.size() - 1, {}}, false},
        {"not announced", {kPackage, -1, {}}, false},
        {"complete but shorter than signed", {kPackage.left(100), 100, {}}, false},
        {"same length, other bytes", {swapped, swapped.size(), {}}, false},
        {"transfer error", {kPackage, kPackage.size(), QStringLiteral("Connection closed")}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty result means the download is accepted.
        EXPECT_EQ(check.VerifyDownload(c.Download, release).isEmpty(), c.Good);
    }
}

TEST_F(TUpdateFixture, SavedNameIsTheProgramsOwnWithTheSignedExtension)
{
    TUpdateCheck check(Services(QStringLiteral("http://127.0.0.1:1/")));
    TUpdateAnswer a = Release(QStringLiteral("https://x/get.php?id=3"));
    // The extension is taken as written, with its case kept, and only the last one counts.
    // "Varnook-0.2.deb" gives "deb", and "Setup.EXE" gives "EXE".
    for (const auto &[file, extension] : {std::pair{"Varnook-0.2.deb", "deb"}, std::pair{"Setup.EXE", "EXE"},
                                          std::pair{"Varnook-x86_64.AppImage", "AppImage"}}) {
        a.File = QString::fromLatin1(file);
        EXPECT_TRUE(check.PackageFileName(a).contains(
            QRegularExpression(QStringLiteral("^Varnook_\\d+\\.") + QString::fromLatin1(extension) + u'$')))
            << check.PackageFileName(a).toStdString();
    }
}

TEST_F(TUpdateFixture, AnAnnouncedLengthOverTheLimitEndsTheDownloadBeforeTheBody)
{
    THttpTestServer server(
        [](const TRequest &) { return TResponse::Announcing(qint64(5) << 30, "MZ start"); });
    TfrmDownload window(QUrl(server.Base() + QStringLiteral("p.exe")), TProxySettings());
    // The limit is the 1984-byte size of the package.
    window.SetSizeLimit(kPackage.size());
    // Should the check fail, the body never ends: this closes the window instead of the test hanging.
    QTimer::singleShot(30000, &window, &TfrmDownload::reject);
    window.exec();
    // The error comes from the announced length alone. No body data is kept, and the announced
    // length is still reported.
    EXPECT_TRUE(window.Result().Error.contains(QStringLiteral("larger than expected")))
        << window.Result().Error.toStdString();
    EXPECT_TRUE(window.Result().Data.isEmpty());
    EXPECT_EQ(window.Result().AnnouncedLength, qint64(5) << 30);
}

TEST_F(TUpdateFixture, TheReadmesSigningCommandMakesASignatureTheProgramAccepts)
{
    // Both tools are needed to make the signature the way the release side does. Without them the
    // test is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("sha256sum")).isEmpty())
        GTEST_SKIP() << "needs openssl and sha256sum";
    QTemporaryDir release;
    test::WriteTestFile(release.filePath(QStringLiteral("Varnook-0.2-setup.exe")), kPackage);
    // The release side's commands as the README gives them, with a key pair of this test.
    QProcess sh;
    sh.setWorkingDirectory(release.path());
    // With -e, sh stops at the first failing command. The script makes a key pair and writes the
    // signed text with printf, using the file's size, its hash and the current time. It then
    // prints the signature as one base64 line.
    sh.start(
        QStringLiteral("sh"),
        {QStringLiteral("-ec"),
         QStringLiteral(
             "openssl genpkey -algorithm ed25519 -out release-key.pem\n"
             "openssl pkey -in release-key.pem -pubout > release-pub.pem\n"
             "FILE=Varnook-0.2-setup.exe\n"
             "printf 'Varnook update\\nbuild=%s\\nversion=%s\\nfile=%s\\nlength=%s\\nsha256=%s\\n"
             "issued=%s\\nplatform=%s\\n' \\\n"
             "  46 0.2 \"$FILE\" \"$(stat -c %s \"$FILE\")\" \"$(sha256sum \"$FILE\" | cut -d' ' -f1)\" \\\n"
             "  \"$(date -u +%s)\" linux-x86_64 > update-signed.txt\n"
             "openssl pkeyutl -sign -inkey release-key.pem -rawin -in update-signed.txt | base64 -w0\n")});
    // waitForFinished takes milliseconds, so this allows a minute for key generation and signing.
    ASSERT_TRUE(sh.waitForFinished(60000));
    ASSERT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    const QByteArray signature = sh.readAllStandardOutput().trimmed();
    // Index 6 of the signed text is the "issued=" line: the header comes first, then build,
    // version, file, length, sha256, issued.
    const QByteArray issuedLine =
        test::ReadTestFile(release.filePath(QStringLiteral("update-signed.txt"))).split('\n').value(6);
    ASSERT_TRUE(issuedLine.startsWith("issued=")) << issuedLine.toStdString();

    // Release gives the same length and hash, since the signed file holds kPackage. Version,
    // issued and platform are set to what the script signed.
    TUpdateAnswer a = Release(QStringLiteral("https://x/get"));
    a.Version = QStringLiteral("0.2");
    a.Issued = issuedLine.mid(7).toLongLong();
    a.Platform = QStringLiteral("linux-x86_64");
    a.Signature = QString::fromLatin1(signature);
    TUpdateCheckServices services = Services(QStringLiteral("http://127.0.0.1:1/"));
    services.PublicKey = test::ReadTestFile(release.filePath(QStringLiteral("release-pub.pem")));
    // The platform is set on the services too, so the signed linux-x86_64 counts as this system's.
    services.Platform = QStringLiteral("linux-x86_64");
    // An empty string means the answer is accepted.
    EXPECT_EQ(TUpdateCheck(services).VerifyAnswer(a), QString());
    // Build 47 changes one signed field, so the same signature must now be refused.
    a.Build = 47;
    EXPECT_FALSE(TUpdateCheck(services).VerifyAnswer(a).isEmpty());
}

TEST_F(TUpdateFixture, UpdateWindowShowsBothVersionsAndOpensTheHistory)
{
    QStringList opened;
    // The callback records each page the window asks to open.
    TfrmUpdateAvailable window(QStringLiteral("0.1.0.0045"), QStringLiteral("0.2.0.0046"),
                               [&](const QString &page) { opened.append(page); });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Update"));
    EXPECT_EQ(window.lblVersionCurrent->text(), QStringLiteral("0.1.0.0045"));
    EXPECT_EQ(window.lblVersionLatest->text(), QStringLiteral("0.2.0.0046"));
    // Emitting the label's signal stands in for a click on the link.
    emit window.lblHistory->linkActivated(VersionHistoryAddress());
    EXPECT_EQ(opened, QStringList{VersionHistoryAddress()});
    EXPECT_TRUE(VersionHistoryAddress().endsWith(QStringLiteral("history.html")));
}

// Another account plants links at every name the package could get in the shared folder (the
// tick count of the next minute); the package still lands in a folder of its own, and the file
// the links point at keeps its bytes.
TEST_F(TUpdateFixture, PackageGoesIntoAPrivateFolderAndNoPlantedLinkIsFollowed)
{
    // Every planted link points at this file, whose contents must survive the check.
    const QString victim = Temp.filePath(QStringLiteral("victim.txt"));
    test::WriteTestFile(victim, "the user's own file");
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    // One link is made for each millisecond of the steady clock over the next minute, 60000 links,
    // all before the check runs.
    for (qint64 t = now; t < now + 60000; ++t)
        ASSERT_TRUE(QFile::link(victim, Temp.filePath(QStringLiteral("Varnook_%1.exe").arg(t))));
    THttpTestServer server([&](const TRequest &request) {
        if (request.Target().startsWith("/download/version.php")) {
            const TUpdateAnswer a = Release(server.Base() + QStringLiteral("p.exe"));
            return TResponse::Ok(AnswerText(a, Sign(Key, a)));
        }
        return TResponse::Ok(kPackage);
    });
    TUpdateCheck check(Services(server.Base()));
    ASSERT_EQ(check.CheckForUpdate(), TUpdateOutcome::Started) << Messages.Texts.join(u'|').toStdString();
    // The target keeps its bytes, so no write went through a link.
    EXPECT_EQ(test::ReadTestFile(victim), "the user's own file");
    ASSERT_EQ(Started, QStringList{check.SavedPackage()});
    const QFileInfo package(Started[0]);
    EXPECT_FALSE(package.isSymLink());
    EXPECT_EQ(test::ReadTestFile(package.filePath()), kPackage);
    const QString folder = package.absolutePath();
    // The package's folder sits directly in the temporary folder and is named Varnook-update-. The
    // folder is accessible only by its owner, and the file is only readable and writable by the
    // owner.
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(Temp.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("Varnook-update-")));
    EXPECT_EQ(Mode(folder), 0700);
    EXPECT_EQ(Mode(package.filePath()), 0600);
}

TEST(PrivatePackageFile, MakesAFreshOwnerOnlyFolderOrLeavesNothing)
{
    QTemporaryDir temp;
    // The owner's rights come from the call, not from a permissive umask.
    const mode_t oldMask = ::umask(0);
    const TPrivatePackageFile saved =
        SavePackagePrivately(temp.path(), QStringLiteral("Varnook_1.deb"), "bytes");
    ::umask(oldMask);
    ASSERT_TRUE(saved.Error.isEmpty()) << saved.Error.toStdString();
    EXPECT_EQ(test::ReadTestFile(saved.Path), "bytes");
    EXPECT_EQ(Mode(saved.Path), 0600);
    EXPECT_EQ(Mode(QFileInfo(saved.Path).absolutePath()), 0700);
    // A second save never meets the first one's folder.
    const TPrivatePackageFile again =
        SavePackagePrivately(temp.path(), QStringLiteral("Varnook_1.deb"), "other");
    ASSERT_TRUE(again.Error.isEmpty());
    EXPECT_NE(QFileInfo(again.Path).absolutePath(), QFileInfo(saved.Path).absolutePath());
    EXPECT_EQ(test::ReadTestFile(saved.Path), "bytes");

    QTemporaryDir empty;
    // An empty name, "..", and names with a folder part are refused with an error and no path.
    for (const char *name : {"", "..", "../Varnook_1.exe", "sub/Varnook_1.exe"}) {
        SCOPED_TRACE(name);
        const TPrivatePackageFile refused =
            SavePackagePrivately(empty.path(), QString::fromLatin1(name), "x");
        EXPECT_TRUE(refused.Path.isEmpty());
        EXPECT_FALSE(refused.Error.isEmpty());
    }
    // A parent folder that does not exist is not created, and the error names the private folder.
    const TPrivatePackageFile noParent =
        SavePackagePrivately(empty.filePath(QStringLiteral("missing")), QStringLiteral("Varnook_1.exe"), "x");
    EXPECT_TRUE(noParent.Path.isEmpty());
    EXPECT_TRUE(noParent.Error.contains(QStringLiteral("private folder"))) << noParent.Error.toStdString();
    // The refused calls leave no file or folder behind, not even "missing".
    EXPECT_TRUE(
        QDir(empty.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(UpdateService, OnlyADebugBuildTakesAnotherAddressFromTheEnvironment)
{
    // A release build ignores the given address and uses the product web site.
    EXPECT_EQ(UpdateServiceAddressFrom(QStringLiteral("http://127.0.0.1:8/x"), false), ProductWebSite());
    // A debug build takes the address and adds a trailing slash.
    EXPECT_EQ(UpdateServiceAddressFrom(QStringLiteral("http://127.0.0.1:8/x"), true),
              QStringLiteral("http://127.0.0.1:8/x/"));
    // An empty address falls back to the web site even in a debug build.
    EXPECT_EQ(UpdateServiceAddressFrom(QString(), true), ProductWebSite());
#if defined(QT_NO_DEBUG)
    // Whether the address may be replaced follows QT_NO_DEBUG at build time.
    EXPECT_FALSE(UpdateServiceMayBeReplaced());
#else
    EXPECT_TRUE(UpdateServiceMayBeReplaced());
#endif
}

} // namespace
} // namespace varnook
