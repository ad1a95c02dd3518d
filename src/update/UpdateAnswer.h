#pragma once
// The update service's answer: INI text with the section "Varnook".
//
//   [Varnook]
//   build=46
//   version=0.2
//   url=https://varnook.org/download/Varnook-0.2-setup.exe
//   file=Varnook-0.2-setup.exe
//   length=12345678
//   sha256=<the package's SHA-256, 64 hex digits>
//   issued=<when the answer was signed: seconds since 1970-01-01 UTC>
//   platform=linux-x86_64
//   signature=<base64 Ed25519 signature of SignedUpdateText by the release key>
//
// The signature covers everything the program acts on: the build it compares, the version it
// shows, the file name whose extension the saved package takes, the length and hash the
// download must match, and when and for which system the answer was made, so that an old
// answer replayed, or one for another system, is not taken. The address is not signed: a mirror
// may serve the same bytes.

#include <QByteArray>
#include <QString>

#include <optional>

namespace varnook {

struct TUpdateAnswer
{
    int Build = -1;     // the latest release's build; -1 when absent or not a number
    QString Version;    // shown to the user
    QString Url;        // where the package is fetched
    QString File;       // the package's name as released
    qint64 Length = -1; // the package's size in bytes; -1 when absent or not a number
    QString Sha256;     // the package's SHA-256 in hex, lower case
    qint64 Issued = -1; // seconds since 1970-01-01 UTC; -1 when absent or not a number
    QString Platform;   // the system the package is for, as ThisUpdatePlatform() names it
    QString Signature;  // base64; empty when the answer has none
};

// None when the text is not an answer of the service (no "Varnook" section).
std::optional<TUpdateAnswer> ParseUpdateAnswer(const QByteArray &AText);

// The bytes the release key signs, UTF-8 with a line feed after each line:
//   "Varnook update", "build=" build, "version=" version, "file=" file name,
//   "length=" length, "sha256=" hash, "issued=" time of issue, "platform=" platform
// with the numbers in decimal and the values as the answer gives them, without surrounding blanks.
QByteArray SignedUpdateText(const TUpdateAnswer &AAnswer);

// The system this build runs on, as the update service names it: "linux", "windows" or
// "macos", "-", and the processor architecture ("x86_64", "i386", "arm64").
QString ThisUpdatePlatform();

// When this build was made, in seconds since 1970-01-01 UTC: no answer issued before it is news.
qint64 ThisBuildTime();

} // namespace varnook
